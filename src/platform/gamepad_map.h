// What a game-controller button stands for, through SDL's game-controller mapping (so every
// pad known to SDL has the same A, B, Start and shoulder buttons): A is a left click, B a right
// click, the d-pad the arrow keys, Start the right-click action (the system menu by default),
// the left shoulder Ctrl (skip while held) and the right shoulder the A key (auto mode).
// While the keyboard focus is on an item the pointer stands on it, so A chooses that item.
#pragma once
#include <cstdint>

namespace tova::platform {

class InputState;

// The controller buttons, numbered as SDL_GameControllerButton numbers them.
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadX = 2;
constexpr int kPadY = 3;
constexpr int kPadBack = 4;
constexpr int kPadGuide = 5;
constexpr int kPadStart = 6;
constexpr int kPadLeftShoulder = 9;
constexpr int kPadRightShoulder = 10;
constexpr int kPadDpadUp = 11;
constexpr int kPadDpadDown = 12;
constexpr int kPadDpadLeft = 13;
constexpr int kPadDpadRight = 14;

struct PadBinding {
  int mouseButton = 0;  // a kMouse* bit, or 0
  uint8_t key = 0;      // a DirectInput key code, or 0
};

// The binding of a controller button; both 0 for a button with no use.
PadBinding BindingForPadButton(int padButton);

// A controller button going down or up, as the mouse button or key it stands for.
void ApplyPadButton(InputState& input, int padButton, bool down);

}  // namespace tova::platform
