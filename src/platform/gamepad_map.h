// What a game-controller button stands for, through SDL's game-controller mapping (so every
// pad known to SDL has the same A, B, Start and shoulder buttons): A is a left click, B a right
// click, the d-pad the arrow keys, Start the right-click action (the system menu by default),
// the left shoulder Ctrl (skip while held) and the right shoulder the A key (auto mode).
#pragma once
#include <cstdint>

namespace tova::platform {

struct PadBinding {
  int mouseButton = 0;  // a kMouse* bit, or 0
  uint8_t key = 0;      // a DirectInput key code, or 0
};

// The binding of an SDL_GameControllerButton value; both 0 for a button with no use.
PadBinding BindingForPadButton(int sdlButton);

}  // namespace tova::platform
