// The global save file "save00.sav": read marks, unlocks and the player's settings.
#pragma once

namespace tova {

struct Engine;

// Writes the global save data (slot 0).
void SaveGlobalData(Engine& engine);

}  // namespace tova
