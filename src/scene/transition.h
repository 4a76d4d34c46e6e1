// Scene transitions: at a scene change the last presented frame is captured into a snapshot,
// the scene changes at once, and for the following frames the snapshot is drawn over the new
// scene, less and less of it: cross-fades, rule wipes, blinds, irises and timed fades. While a
// transition runs, presentationLock holds the script.
#pragma once

#include "script/system_vars.h"

namespace tova {

struct Engine;

// The lock a transition or masked fade holds the script with: 2 - S3. S3 = 0 gives a lock a
// click ends, S3 = 1 one it cannot end, S3 = 2 none (the script runs on beside it). Other values
// of S3 are no lock the engine knows: above 2 none, below 0 the unskippable lock.
PresentationLock TransitionLock(Engine& engine);

// Starts transition `type` (-1 = none). 0 only captures (a later command of the same frame
// shows one transition from the scene before the first); 4 ends such a chain without a
// transition; a type above 127 is a timed cross-fade of (type - 127) x 100 ms.
void StartTransition(Engine& engine, int type);
bool TransitionRunning(Engine& engine);
// One frame of the running transition, drawn over the composed frame; it finishes the
// transition when its time is up.
void TransitionStep(Engine& engine);
// Ends the running transition at once: type 0, lock cleared, snapshot deleted, S11 = 0.
void EndTransition(Engine& engine);
// A click on a skippable presentation (lock 2): the running transition ends at once.
void EndSkippablePresentation(Engine& engine);
// Runs frames (audio, composition, present) until the presentation lock is released.
void WaitTransitionEnd(Engine& engine);
// After every graphic was deleted: the snapshot is gone; the rule graphic is made again.
void ReleaseTransitionGraphics(Engine& engine);
// The running transition and shake end at once (the scene's reset).
void StopTransitionEffects(Engine& engine);

}  // namespace tova
