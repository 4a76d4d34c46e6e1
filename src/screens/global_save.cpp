#include "screens/global_save.h"

#include "app/engine.h"

namespace tova {

// The save-data files are not part of the engine yet: nothing is written.
void SaveGlobalData(Engine&) {}

}  // namespace tova
