// The new-game initialisation: start values of the per-game variables, run at start-up and by
// the script's GAMEINIT.
#pragma once
#include <cstdint>

namespace tova {

struct Engine;

// The built-in text colours, used when the configuration's colour 0 is 0: white, grey, then
// white and yellow alternating.
constexpr uint32_t kBuiltInTextColours[8] = {0xFFFFFFFF, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFFFFF00,
                                             0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF00};

void NewGameInit(Engine& engine);

// Characters typed per frame from the player's settings (0 = a whole line at once).
int TextSpeedFromSettings(const Engine& engine);

}  // namespace tova
