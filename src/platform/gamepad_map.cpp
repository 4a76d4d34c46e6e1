/*
 * Maps a controller button number to the mouse button or key it stands for and feeds its press or
 * release into an InputState. The static_assert ties the kPad numbers to SDL's enum, so a button
 * number taken from an SDL event can be passed straight through.
 */
#include "platform/gamepad_map.h"

#include <SDL.h>

#include "platform/input_state.h"
#include "platform/keymap.h"
#include "platform/platform.h"

namespace tova::platform {

// Fails the build if any constant drifts from SDL's numbering; the unbound X, Y, Back and Guide
// are checked too, since scripts can name them.
static_assert(kPadA == SDL_CONTROLLER_BUTTON_A && kPadB == SDL_CONTROLLER_BUTTON_B &&
              kPadX == SDL_CONTROLLER_BUTTON_X && kPadY == SDL_CONTROLLER_BUTTON_Y &&
              kPadBack == SDL_CONTROLLER_BUTTON_BACK && kPadGuide == SDL_CONTROLLER_BUTTON_GUIDE &&
              kPadStart == SDL_CONTROLLER_BUTTON_START &&
              kPadLeftShoulder == SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
              kPadRightShoulder == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              kPadDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP && kPadDpadDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN &&
              kPadDpadLeft == SDL_CONTROLLER_BUTTON_DPAD_LEFT && kPadDpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// Each bound button sets exactly one field; any other number, including X, Y, Back and Guide, gets
// both 0.
PadBinding BindingForPadButton(int padButton) {
  switch (padButton) {
    case kPadA: return {kMouseLeft, 0};
    case kPadB: return {kMouseRight, 0};
    case kPadDpadUp: return {0, kKeyUp};
    case kPadDpadDown: return {0, kKeyDown};
    case kPadDpadLeft: return {0, kKeyLeft};
    case kPadDpadRight: return {0, kKeyRight};
    case kPadStart: return {0, kKeyEscape};
    case kPadLeftShoulder: return {0, kKeyLeftControl};
    case kPadRightShoulder: return {0, kKeyA};
    default: return {};
  }
}

void ApplyPadButton(InputState& input, int padButton, bool down) {
  const PadBinding binding = BindingForPadButton(padButton);
  // Only one of the two branches can act for a binding, and an unbound button changes nothing.
  if (binding.mouseButton != 0) {
    if (down) {
      input.ButtonDown(binding.mouseButton);
    } else {
      input.ButtonUp(binding.mouseButton);
    }
  }
  if (binding.key != 0) {
    if (down) {
      input.KeyDown(binding.key);
    } else {
      input.KeyUp(binding.key);
    }
  }
}

}  // namespace tova::platform
