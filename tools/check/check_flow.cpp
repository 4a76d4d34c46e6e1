// The flow of the scripts: labels nothing jumps to, and code after an unconditional jump that
// nothing reaches.
#include <set>

#include "archive/archive_name.h"
#include "screens/viewer_catalogue.h"
#include "script/opcodes.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/check/records.h"

namespace tova::tool::check {

namespace {

bool IsDataScript(const std::string& upper) {
  return upper == "_DEF" || upper == "_SPRSET" || upper == "_BGSET" || upper == "_MAP" || upper == "_VIEW";
}

// "SCRIPT:LABEL" pairs every JMP, CHAIN, CALL and GO names, and the scenes the viewer replays
// ("SCRIPT.LABEL" in "_VIEW").
std::set<std::string> JumpedLabels(const GameData& game) {
  std::set<std::string> labels;
  if (auto view = game.scripts.find("_VIEW"); view != game.scripts.end()) {
    for (const ViewCatalogue::Scene& scene : ReadViewCatalogue(view->second.script.strings).scenes) {
      std::string target = UpperName(scene.label);
      const size_t dot = target.find('.');
      if (dot != std::string::npos) labels.insert(target.replace(dot, 1, ":"));
    }
  }
  for (const auto& [name, script] : game.scripts) {
    if (IsDataScript(name)) continue;
    for (const Record& r : ReadRecords(script.script)) {
      std::string target;
      if (r.opcode == kOpJmp) target = UpperName(Text(script.script, r.Word(1)));
      else if (r.opcode == kOpCall) target = UpperName(Text(script.script, r.Word(0)));
      else if (r.opcode == kOpGo) target = name + ":" + UpperName(Text(script.script, r.Word(0)));
      if (target.find(':') != std::string::npos) labels.insert(target);
    }
  }
  return labels;
}

// Records after which the story never comes to the next one.
bool EndsFlow(uint8_t opcode) { return opcode == kOpJmp || opcode == kOpGo || opcode == kOpEnd; }

// Records the story can enter other than from the record before.
bool IsEntry(uint8_t opcode) {
  return opcode == kOpLabel || opcode == kOpCase || opcode == kOpBlockOpen || opcode == kOpBlockClose ||
         opcode == kOpElse;
}

// Records that do nothing when reached.
bool IsInert(const Record& r) { return r.opcode == kOpNop || r.opcode == kOpKept || r.opcode == kOpBlank; }

void CheckScript(const GameScript& script, const std::set<std::string>& jumped, Findings& out) {
  bool dead = false;
  uint8_t previous = kOpNop;
  for (const Record& r : ReadRecords(script.script)) {
    if (r.opcode == kOpLabel) {
      const int index = r.Byte(0);
      if (index >= 0 && static_cast<size_t>(index) < script.script.labelNames.size()) {
        const std::string label = UpperName(script.script.labelNames[static_cast<size_t>(index)]);
        if (jumped.count(script.name + ":" + label) == 0) {
          out.push_back({script.display, r.line, "label " + Shown(label) + " is never jumped to"});
        }
      }
    }
    // The END the compiler appends after the last line is there for safety, not to be reached.
    const bool appendedEnd = r.opcode == kOpEnd && r.line > script.script.sourceLines;
    if (IsEntry(r.opcode)) {
      dead = false;
    } else if (dead && !IsInert(r) && !appendedEnd) {
      out.push_back({script.display, r.line, "unreachable: nothing comes here after the jump before"});
      dead = false;
    }
    // A jump made conditional by the IF before it lets the story go on.
    if (EndsFlow(r.opcode) && previous != kOpIf) dead = true;
    if (!IsInert(r)) previous = r.opcode;
  }
}

}  // namespace

void CheckFlow(const GameData& game, Findings& out) {
  const std::set<std::string> jumped = JumpedLabels(game);
  for (const auto& [name, script] : game.scripts) {
    if (!IsDataScript(name)) CheckScript(script, jumped, out);
  }
}

}  // namespace tova::tool::check
