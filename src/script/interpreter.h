// The interpreter: executes the story script in slot 0 one record per step.
#pragma once
#include <cstdint>
#include <string>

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

// The choice screens' hand-off: continue at offered choice i of the open block, or at its
// cancel target, and return to story play. False (nothing changed) when there is no such
// choice or no cancel target.
bool TakeChoice(Engine& engine, int index);
bool TakeCancel(Engine& engine);

}  // namespace tova
