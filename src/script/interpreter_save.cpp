/*
 * Copies the interpreter's stacks and position into the per-game S variables and back, so a saved
 * game can resume the story where it stood. SaveInterpreterState writes the depths, the return
 * positions, the block depths at the calls, the block exits and the line of the record last
 * started. It hands back the script names, since those cannot live in number variables.
 * RestoreInterpreterState must run after those variables were loaded: it reloads the current
 * script into slot 0, clamps the depths to the stack sizes and picks the offset to resume at.
 */
#include "script/interpreter_save.h"

#include <algorithm>

#include "app/engine.h"
#include "script/script_slots.h"

namespace tova {

SavedScriptNames SaveInterpreterState(Engine& engine) {
  ScriptState& script = engine.script;
  const int mode = engine.state.gameMode;
  SVar(engine, svar::kCallDepth) = script.callDepth;
  // While a choice is open the position is at its block command, which enters the block again.
  SVar(engine, svar::kBlockDepth) = script.blockDepth - ((mode == kModeChoice || mode == kModeClickMap) ? 1 : 0);
  SavedScriptNames names;
  names.current = script.slots[kStorySlot].name;
  // Both kCallLevels and kBlockLevels are 10, so one loop covers the call slots and the block
  // exits.
  for (int i = 0; i < kCallLevels; ++i) {
    SVar(engine, svar::kReturnPositions + i) = script.callStack[i].returnPosition;
    SVar(engine, svar::kReturnBlockDepths + i) = script.callStack[i].blockDepth;
    SVar(engine, svar::kBlockExits + i) = script.blockExit[i];
    names.callers[i] = script.callStack[i].script;
  }
  SVar(engine, svar::kSavedLine) = script.slots[kStorySlot].currentLine;
  return names;
}

bool RestoreInterpreterState(Engine& engine, const SavedScriptNames& names) {
  ScriptState& script = engine.script;
  if (!LoadScript(engine, names.current, kStorySlot)) return false;
  // Out-of-range values are clamped so they cannot index past the stacks: call depth may equal
  // kCallLevels, but block depth stops at kBlockLevels - 1, so a stored 12 becomes 9.
  script.callDepth = std::clamp(SVar(engine, svar::kCallDepth), 0, kCallLevels);
  script.blockDepth = std::clamp(SVar(engine, svar::kBlockDepth), 0, kBlockLevels - 1);
  // No skipped statement is pending after a load.
  script.skipState = 0;
  for (int i = 0; i < kCallLevels; ++i) {
    const int32_t blockDepth = std::clamp(SVar(engine, svar::kReturnBlockDepths + i), 0, kBlockLevels - 1);
    script.callStack[i] = CallLevel{names.callers[i], SVar(engine, svar::kReturnPositions + i), blockDepth};
    script.blockExit[i] = SVar(engine, svar::kBlockExits + i);
    script.blockKind[i] = BlockKind::kPlain;  // not saved: unknown until the blocks are entered again
  }
  ScriptSlot& slot = script.slots[kStorySlot];
  const std::vector<uint8_t>& code = slot.script.code;
  const int32_t position = SVar(engine, svar::kRecordOffset);
  const int32_t line = SVar(engine, svar::kSavedLine);
  // A record needs at least 3 bytes (its line word and its length byte) before ReadU16 can check
  // its line.
  const bool recordFits = position >= 0 && static_cast<size_t>(position) + 3 <= code.size();
  if (line != 0 && (!recordFits || ReadU16(&code[static_cast<size_t>(position)]) != line)) {
    SeekLine(engine, line);
  } else {
    MoveStory(engine, recordFits ? static_cast<uint32_t>(position) : 0);
  }
  return true;
}

}  // namespace tova
