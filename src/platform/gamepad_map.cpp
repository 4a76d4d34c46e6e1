#include "platform/gamepad_map.h"

#include <SDL.h>

#include "platform/keymap.h"
#include "platform/platform.h"

namespace tova::platform {

PadBinding BindingForPadButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return {kMouseLeft, 0};
    case SDL_CONTROLLER_BUTTON_B: return {kMouseRight, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return {0, kKeyUp};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {0, kKeyDown};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {0, kKeyLeft};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {0, kKeyRight};
    case SDL_CONTROLLER_BUTTON_START: return {0, kKeyEscape};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {0, kKeyLeftControl};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {0, kKeyA};
    default: return {};
  }
}

}  // namespace tova::platform
