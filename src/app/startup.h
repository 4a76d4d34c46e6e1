// The start-up sequence run once before the main loop, and the new-game initialisation.
#pragma once

namespace tova {

struct Engine;

// Prepares everything the running game expects; sets quitRequested when the engine must end.
void RunStartup(Engine& engine);

}  // namespace tova
