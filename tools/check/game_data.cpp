/*
 * Collects what the checks read from a game folder and answers look-ups against it. LoadArchives
 * opens the archive set, the voice and effect tables and the configuration file. Scripts then go
 * into one map, from the archives through LoadArchiveScripts or from sources through AddScript,
 * and the first script added under a name stays. ReadDataScripts has to run after the scripts are
 * in, because it reads the definition lists and click-map texts out of them. The Known functions
 * search the tables in a fixed order, and ruleLine and configLine map findings back to source
 * lines when sources were loaded.
 */
#include "tools/check/game_data.h"

#include "archive/archive_name.h"
#include "archive/file_table.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace tova::tool::check {

namespace {

// Parses one archive entry and files it under upper. An entry that does not parse becomes a load
// error named by display, and loading carries on.
void AddCompiled(GameData& game, const std::string& upper, const std::string& display, const uint8_t* data,
                 size_t size) {
  if (game.scripts.count(upper) != 0) return;  // an earlier source (a patch) wins
  std::optional<CompiledScript> script = ReadCompiledFile(data, size);
  if (!script) {
    game.loadErrors.push_back({display, "not a valid compiled script"});
    return;
  }
  AddScript(game, GameScript{upper, display, std::move(*script), {}});
}

// Patches are walked before script archives, and each set from its highest index down. With the
// first-wins rule of AddCompiled, a higher patch therefore overrides a lower one, and any patch
// overrides the script archives. Only patch entries typed as scripts are read, but every entry of
// a script archive is. Entries that ReadEntry cannot read are skipped without an error.
void ScriptsFromArchives(GameData& game) {
  // The engine's order: patches 9..1 (script entries), then script archives 3..1.
  for (int i = kPatchArchives - 1; i >= 0; --i) {
    const std::optional<FileTable>& table = game.archives.patches[static_cast<size_t>(i)];
    if (!table) continue;
    for (int e = 0; e < table->Count(); ++e) {
      if (table->entryTypes[static_cast<size_t>(e)] != kEntryScript) continue;
      std::optional<EntryBuffer> entry = ReadEntry(*table, e);
      const std::string& name = table->names[static_cast<size_t>(e)];
      if (entry) AddCompiled(game, name, platform::SjisToUtf8(name), entry->bytes.data(), entry->length);
    }
  }
  for (int i = kScriptArchives - 1; i >= 0; --i) {
    const std::optional<FileTable>& table = game.archives.scripts[static_cast<size_t>(i)];
    if (!table) continue;
    for (int e = 0; e < table->Count(); ++e) {
      std::optional<EntryBuffer> entry = ReadEntry(*table, e);
      const std::string& name = table->names[static_cast<size_t>(e)];
      if (entry) AddCompiled(game, name, platform::SjisToUtf8(name), entry->bytes.data(), entry->length);
    }
  }
}

// The definition list of a rule file, as the start-up expands it.
DefinitionList Expand(const GameData& game, const char* name, DefinitionKind kind) {
  auto found = game.scripts.find(name);
  // A rule file that is not loaded gives an empty list, not an error.
  if (found == game.scripts.end()) return {};
  return ExpandDefinitions(found->second.script.strings, kind);
}

bool InTable(const std::optional<FileTable>& table, const std::string& name) {
  return table && FindEntry(*table, name) >= 0;
}

// Matches only entries of the given type, so a picture in a patch does not satisfy a voice
// look-up.
bool InPatches(const GameData& game, const std::string& name, uint8_t type) {
  for (const std::optional<FileTable>& patch : game.archives.patches) {
    if (patch && FindEntry(*patch, name, type) >= 0) return true;
  }
  return false;
}

}  // namespace

GameData LoadArchives(const std::string& gameDir) {
  GameData game;
  if (OpenArchives(game.archives, gameDir)) {
    game.loadErrors.push_back({gameDir, "tv_scr.tva or tv_gra.tva cannot be opened"});
  }
  // An empty gameDir gives bare file names, relative to the working directory.
  const std::string prefix = gameDir.empty() ? "" : gameDir + "/";
  for (int i = 0; i < kSoundSets; ++i) {
    game.voices[static_cast<size_t>(i)] = ReadFileTable(prefix + VoiceArchiveName(i), ArchiveKind::Plain);
    game.effects[static_cast<size_t>(i)] = ReadFileTable(prefix + EffectArchiveName(i), ArchiveKind::Plain);
  }
  game.config = platform::ReadWholeFile(prefix + "_CONFIG.TVA");
  return game;
}

void LoadArchiveScripts(GameData& game) { ScriptsFromArchives(game); }

void AddScript(GameData& game, GameScript script) {
  const std::string name = script.name;
  // std::map::emplace keeps an existing entry, so a script added under a name already loaded is
  // dropped.
  game.scripts.emplace(name, std::move(script));
}

// Without _SPRSET or _BGSET the list stays empty, and without _MAP mapTexts keeps its value.
void ReadDataScripts(GameData& game) {
  game.definitions.characters = Expand(game, "_SPRSET", DefinitionKind::Characters);
  game.definitions.backgrounds = Expand(game, "_BGSET", DefinitionKind::Backgrounds);
  auto map = game.scripts.find("_MAP");
  if (map != game.scripts.end()) game.mapTexts = map->second.script.strings;
}

namespace {

// A source line as rule mode stores it: upper-cased, without tabs, blanks at the ends trimmed.
std::string RuleForm(const std::string& line) {
  std::string out;
  for (char c : line) {
    // Carriage returns are dropped too, so CRLF sources compare like LF ones.
    if (c != '\t' && c != '\r') out += c;
  }
  out = UpperName(out);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

int GameData::ruleLine(const GameScript& script, size_t index) const {
  if (script.sourceLines.empty() || index >= script.script.strings.size()) return 0;
  // Texts are stored in source order: match them one after another.
  size_t line = 0;
  int found = 0;
  for (size_t i = 0; i <= index; ++i) {
    const std::string& text = script.script.strings[i];
    while (line < script.sourceLines.size()) {
      const std::string form = RuleForm(script.sourceLines[line++]);
      if (!text.empty() && form.compare(0, text.size(), text) == 0) {
        found = static_cast<int>(line);
        break;
      }
    }
  }
  return found;
}

// The field must start at the line's first non-blank character and be followed by a blank, "=", a
// tab or the line's end. So "SIZE" finds "  SIZE = 3" but not "SIZEX=3", and the first such line's
// 1-based number is returned.
int GameData::configLine(const std::string& field) const {
  for (size_t i = 0; i < configLines.size(); ++i) {
    const std::string& line = configLines[i];
    size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, field.size(), field) == 0) {
      const char after = start + field.size() < line.size() ? line[start + field.size()] : ' ';
      if (after == ' ' || after == '=' || after == '\t') return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Names starting with "#" are definition openers and are looked up only in the character and
// background lists. Other names are tried in the JPEG table, then the patches' picture entries,
// then each picture table.
bool PictureKnown(const GameData& game, const std::string& upper) {
  if (upper.empty()) return false;
  if (upper[0] == '#') {
    return game.definitions.characters.openers.count(upper) != 0 ||
           game.definitions.backgrounds.openers.count(upper) != 0;
  }
  if (InTable(game.archives.jpeg, upper) || InPatches(game, upper, kEntryPicture)) return true;
  for (const std::optional<FileTable>& table : game.archives.pictures) {
    if (InTable(table, upper)) return true;
  }
  return false;
}

bool VoiceKnown(const GameData& game, const std::string& upper) {
  // Patch voice entries and the first effect table are accepted before any voice table.
  if (InPatches(game, upper, kEntryVoice) || InTable(game.effects[0], upper)) return true;
  for (const std::optional<FileTable>& table : game.voices) {
    if (InTable(table, upper)) return true;
  }
  return false;
}

bool EffectKnown(const GameData& game, const std::string& upper) {
  // Only the first three effect tables are searched.
  for (int i = 0; i < 3; ++i) {
    if (InTable(game.effects[static_cast<size_t>(i)], upper)) return true;
  }
  return false;
}

}  // namespace tova::tool::check
