#include "app/engine.h"

namespace tova {

FrameCalls DefaultFrameCalls() { return FrameCalls{}; }

}  // namespace tova
