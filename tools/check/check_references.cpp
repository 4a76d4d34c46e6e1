// Names the commands use that the archives cannot resolve: pictures (with the "#" definitions
// and the pictures each definition needs), music numbers, voices, effects, movies, scripts and
// labels of jumps, and click-map sections.
#include <cstdio>
#include <set>

#include "archive/archive_name.h"
#include "scene/scene_pictures.h"
#include "script/opcodes.h"
#include "text/click_map_file.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/check/records.h"

namespace tova::tool::check {

namespace {

// Checks one script against the whole game: Check sends each record by its opcode to one of the
// methods below, and each of those appends one finding to out for every name it cannot resolve.
// The three fields are references, so a checker must not outlive the game, script or findings it
// was built with.
struct ScriptChecker {
  const GameData& game;
  const GameScript& script;
  Findings& out;

  void Report(const Record& record, const std::string& message) {
    out.push_back({script.display, record.line, message});
  }

  std::string TextAt(const Record& record, size_t at) { return UpperName(Text(script.script, record.Word(at))); }

  // A "#" definition: the definition itself, then every picture line it names.
  void Definition(const Record& record, const std::string& upper, const DefinitionList& list, const char* kind) {
    // Only a missing definition is reported here; when the definition exists, each of its lines is
    // checked for the picture it names.
    DefinitionLines lines = FindDefinition(list, upper, 8);
    if (!lines.found) {
      Report(record, std::string(kind) + " definition " + Shown(upper) + " is not defined");
      return;
    }
    for (std::string_view line : lines.lines) {
      // A definition line names its picture before the first comma, so "ABC,1,2" gives "ABC". A
      // line with no comma is taken whole, and an empty name is skipped.
      const std::string part = UpperName(std::string(line.substr(0, line.find(','))));
      if (!part.empty() && !PictureKnown(game, part)) {
        Report(record, "picture " + Shown(part) + " (needed by " + Shown(upper) + ") is in no archive");
      }
    }
  }

  void Picture(const Record& record, const std::string& upper, const DefinitionList* definitions = nullptr,
               const char* kind = "") {
    if (upper.empty()) return;
    // A "#" name counts as a definition only when a list is passed. Callers that pass none, such
    // as OVR and OBJSET, have "#X" looked up in the archives as a plain picture.
    if (upper[0] == '#' && definitions != nullptr) return Definition(record, upper, *definitions, kind);
    if (!PictureKnown(game, upper)) Report(record, "picture " + Shown(upper) + " is in no archive");
  }

  void Background(const Record& record, const std::string& upper) {
    // Colour names are drawn without a picture, so they never need an archive entry.
    if (IsBackgroundColourName(upper)) return;
    Picture(record, upper, &game.definitions.backgrounds, "background");
  }

  void Sprite(const Record& record, const std::string& upper) {
    // An empty name or "-" stands for no picture, so it is skipped.
    if (upper.empty() || upper == "-") return;
    Picture(record, upper, &game.definitions.characters, "sprite");
  }

  void Voice(const Record& record, const std::string& upper) {
    if (!upper.empty() && !VoiceKnown(game, upper)) Report(record, "voice " + Shown(upper) + " is in no archive");
  }

  void Effect(const Record& record, const std::string& upper) {
    // An empty name or "0" is skipped and never looked up.
    if (!upper.empty() && upper != "0" && !EffectKnown(game, upper)) {
      Report(record, "effect " + Shown(upper) + " is in no archive");
    }
  }

  void Music(const Record& record, int number) {
    if (number < 0) return;  // a fade-out
    // %02d pads to two digits: number 7 gives "M07" or "BGM07", and 123 gives "M123". Sixteen
    // bytes hold "BGM" plus any non-negative int.
    char name[16];
    switch (game.archives.musicSource) {
      case MusicSource::None:
        Report(record, "music " + std::to_string(number) + ": the game has no music archive");
        return;
      case MusicSource::EngineFormat:
        std::snprintf(name, sizeof name, "M%02d", number);
        if (FindEntry(*game.archives.music, name) < 0) Report(record, std::string("music ") + name + " is in no archive");
        return;
      case MusicSource::Ogg:
        std::snprintf(name, sizeof name, "BGM%02d", number);
        if (FindEntry(*game.archives.oggMusic, name) < 0) Report(record, std::string("music ") + name + " is in no archive");
        return;
    }
  }

  void Movie(const Record& record, std::string upper) {
    // The leading "#" and the first ".MPG" are both removed before the lookup, so "#INTRO.MPG"
    // becomes "INTRO".
    if (!upper.empty() && upper[0] == '#') upper.erase(0, 1);
    size_t mpg = upper.find(".MPG");
    if (mpg != std::string::npos) upper.erase(mpg, 4);
    if (upper.empty()) return;
    // A game with no movie archive reports every movie it names.
    if (!game.archives.movies || FindEntry(*game.archives.movies, upper) < 0) {
      Report(record, "movie " + Shown(upper) + " is in no archive");
    }
  }

  // "SCRIPT" or "SCRIPT:LABEL".
  void Target(const Record& record, const std::string& target) {
    // With no colon, substr takes the whole text as the script name and no label is checked.
    // "MAIN:START" checks script MAIN, then label START inside it.
    size_t colon = target.find(':');
    const std::string name = target.substr(0, colon);
    auto found = game.scripts.find(name);
    if (found == game.scripts.end()) {
      Report(record, "script " + Shown(name) + " does not exist");
      return;
    }
    if (colon != std::string::npos) Label(record, found->second, target.substr(colon + 1));
  }

  void Label(const Record& record, const GameScript& in, const std::string& label) {
    // Labels are matched by comparing upper-cased names, and the label passed in is already
    // upper-cased by TextAt. The search runs to the end before reporting.
    for (const std::string& name : in.script.labelNames) {
      if (UpperName(name) == label) return;
    }
    Report(record, "label " + Shown(label) + " is not in " + Shown(in.name));
  }

  void ClickMap(const Record& record, const std::string& upper) {
    if (game.mapTexts.empty()) {
      Report(record, "click map " + Shown(upper) + ": the game has no _MAP");
      return;
    }
    // Every entry of visible is set to 1 before the section is read, so no choice is hidden during
    // the check.
    uint8_t visible[kMaxChoices];
    for (uint8_t& v : visible) v = 1;
    ClickMapSection section = ReadClickMapSection(game.mapTexts, upper, visible);
    if (!section.found) {
      Report(record, "click map " + Shown(upper) + " is not a section of _MAP");
      return;
    }
    // The base and hover pictures are checked alike, and an empty name is skipped.
    for (const std::string* picture : {&section.basePicture, &section.hoverPicture}) {
      const std::string name = UpperName(*picture);
      if (!name.empty() && !PictureKnown(game, name)) {
        Report(record, "picture " + Shown(name) + " (of click map " + Shown(upper) + ") is in no archive");
      }
    }
  }

  void Check(const Record& r) {
    switch (r.opcode) {
      case kOpBg: case kOpBgKeep: return Background(r, TextAt(r, 1));
      case kOpOvr: {
        const std::string name = TextAt(r, 1);
        if (name != "OFF" && !IsOverlayColourName(name)) Picture(r, name);  // "OFF" removes the overlay
        return;
      }
      case kOpFace: return Picture(r, TextAt(r, 1), &game.definitions.characters, "face");
      case kOpSpr: {
        // SPR keeps its count in byte 1 and its names at words 2, 4, 6 and so on. A count of 3
        // checks words 2, 4 and 6.
        const int count = r.Byte(1);
        for (int i = 0; i < count; ++i) Sprite(r, TextAt(r, 2 + 2 * static_cast<size_t>(i)));
        return;
      }
      case kOpChar: return Sprite(r, TextAt(r, 1));
      case kOpObjSet: return Picture(r, TextAt(r, 1));
      case kOpMask: case kOpSaveThmb: case kOpScroll: case kOpChgTw: return Picture(r, TextAt(r, 0));
      case kOpMfade: return Picture(r, TextAt(r, 2));
      case kOpCv: return Voice(r, TextAt(r, 0));
      case kOpSe: case kOpMulti: case kOpSeLoop: case kOpLpSeFi: case kOpLpSeXf: return Effect(r, TextAt(r, 0));
      // SWord reads the word as signed, so a negative number reaches Music's fade-out early
      // return.
      case kOpMusic: return Music(r, r.SWord(0));
      case kOpAnim: return Movie(r, TextAt(r, 0));
      case kOpJmp: return Target(r, TextAt(r, 1));
      case kOpCall: return Target(r, TextAt(r, 0));
      // GO names a label only, so it is looked up in the script being checked.
      case kOpGo: return Label(r, script, TextAt(r, 0));
      case kOpClickMap: return ClickMap(r, TextAt(r, 0));
      case kOpUnknown:  // compiled here, the compiler has reported it already
        // The finding is made only for scripts that have no source lines.
        if (script.sourceLines.empty()) Report(r, "unknown command " + Shown(Text(script.script, r.Word(0))));
        return;
      default: return;
    }
  }
};

// Rule files hold texts, not commands.
bool IsDataScript(const std::string& upper) {
  // Unlike the flow check, "_VIEW" is not skipped here, so its records are checked as commands.
  return upper == "_DEF" || upper == "_SPRSET" || upper == "_BGSET" || upper == "_MAP";
}

}  // namespace

// Scripts are visited in the map's key order, and within a script records go in stored order, so
// findings come out in that order.
void CheckReferences(const GameData& game, Findings& out) {
  for (const auto& [name, script] : game.scripts) {
    if (IsDataScript(name)) continue;
    ScriptChecker checker{game, script, out};
    for (const Record& record : ReadRecords(script.script)) checker.Check(record);
  }
}

}  // namespace tova::tool::check
