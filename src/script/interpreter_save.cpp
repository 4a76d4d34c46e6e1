#include "script/interpreter_save.h"

#include <algorithm>

#include "app/engine.h"
#include "script/script_slots.h"

namespace tova {

SavedScriptNames SaveInterpreterState(Engine& engine) {
  ScriptState& script = engine.script;
  int32_t* s = engine.vars.s;
  const int mode = engine.state.gameMode;
  s[800] = script.callDepth;
  // While a choice is open the position is at its block command, which enters the block again.
  s[801] = script.blockDepth - ((mode == kModeChoice || mode == kModeClickMap) ? 1 : 0);
  SavedScriptNames names;
  names.current = script.slots[kStorySlot].name;
  for (int i = 0; i < kCallLevels; ++i) {
    s[820 + i] = script.callStack[i].returnPosition;
    s[830 + i] = script.callStack[i].blockDepth;
    s[840 + i] = script.blockExit[i];
    names.callers[i] = script.callStack[i].script;
  }
  s[850] = script.slots[kStorySlot].currentLine;
  return names;
}

bool RestoreInterpreterState(Engine& engine, const SavedScriptNames& names) {
  ScriptState& script = engine.script;
  const int32_t* s = engine.vars.s;
  if (!LoadScript(engine, names.current, kStorySlot)) return false;
  script.callDepth = std::clamp(s[800], 0, kCallLevels);
  script.blockDepth = std::clamp(s[801], 0, kBlockLevels - 1);
  script.skipState = 0;
  for (int i = 0; i < kCallLevels; ++i) {
    script.callStack[i] = CallLevel{names.callers[i], s[820 + i], std::clamp(s[830 + i], 0, kBlockLevels - 1)};
    script.blockExit[i] = s[840 + i];
    script.blockKind[i] = BlockKind::kPlain;  // not saved: unknown until the blocks are entered again
  }
  ScriptSlot& slot = script.slots[kStorySlot];
  const std::vector<uint8_t>& code = slot.script.code;
  const int32_t position = s[802];
  const int32_t line = s[850];
  const bool recordFits = position >= 0 && static_cast<size_t>(position) + 3 <= code.size();
  if (line != 0 && (!recordFits || ReadU16(&code[static_cast<size_t>(position)]) != line)) {
    SeekLine(engine, line);
  } else {
    slot.position = recordFits ? static_cast<uint32_t>(position) : 0;
  }
  return true;
}

}  // namespace tova
