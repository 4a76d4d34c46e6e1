/*
 * Writes the global save data as save slot 0.
 */
#include "screens/global_save.h"

#include "screens/save_data.h"

namespace tova {

void SaveGlobalData(Engine& engine) { SaveGame(engine, 0); }

}  // namespace tova
