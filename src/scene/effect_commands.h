// The interpreter's handlers of the transition and effect commands.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

namespace interp {

StepEnd HandleUpdate(Engine&, Record&);    // UPDATE
StepEnd HandleMask(Engine&, Record&);      // MASK
StepEnd HandleMakeMask(Engine&, Record&);  // MAKE_MASK
StepEnd HandleMfade(Engine&, Record&);     // MFADE
StepEnd HandleShake(Engine&, Record&);     // SHAKE
StepEnd HandleScroll(Engine&, Record&);    // SCROLL
StepEnd HandleAnim(Engine&, Record&);      // ANIM

}  // namespace interp
}  // namespace tova
