// The interpreter: executes the story script in slot 0 one record per step.
#pragma once
#include <cstdint>
#include <string>

#include "script/script_state.h"

namespace tova {

struct Engine;

// One step: 1 = stop stepping for this frame, 0 = the record finished and stepping may go on
// within the frame's budget. Holds (message typing, a presentation, the window animation)
// return 1 without executing anything.
uint8_t StepScript(Engine& engine);

// Starts a story script: "NAME" or "NAME:LABEL". A call pushes the current script and position
// (at most ten levels); a jump forgets all calls. False when the script cannot be loaded or the
// call stack is full; the running script then stays as it was.
bool JumpToScript(Engine& engine, const std::string& target, bool isCall);

// Where the story stands: its script, position, and the block and call stacks. A scene that
// borrows the story (a recollection) keeps this and puts it back when it ends, so the story goes
// on with the calls it had made.
struct StoryPlace {
  std::string script;
  uint32_t position = 0;
  int blockDepth = 0;
  int blockExit[kBlockLevels] = {};
  BlockKind blockKind[kBlockLevels] = {};
  int loopExit[kBlockLevels] = {};
  CallLevel callStack[kCallLevels];
  int callDepth = 0;
};
StoryPlace KeepStoryPlace(const Engine& engine);
// False (the story as it was) when the kept script cannot be loaded again.
bool ReturnToStoryPlace(Engine& engine, const StoryPlace& place);

// Starts a script as the only call on an empty stack: its END or RETURN (or the end of its
// code) comes back at call depth 1, where a recollection ends. False as JumpToScript; the
// stacks are then empty.
bool CallOnEmptyStack(Engine& engine, const std::string& target);

// The choice screens' hand-off: continue at offered choice i of the open block, or at its
// cancel target, and return to story play. False (nothing changed) when there is no such
// choice or no cancel target.
bool TakeChoice(Engine& engine, int index);
bool TakeCancel(Engine& engine);

}  // namespace tova
