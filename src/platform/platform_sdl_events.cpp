// Window-system events of the SDL backend: input, focus, resizing by the player, dropped files,
// and the pointer's interaction with the menu strip.
#include <algorithm>

#include "platform/gamepad_map.h"
#include "platform/keymap.h"
#include "platform/platform_sdl.h"

namespace tova::platform {

namespace {

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    default: return 0;
  }
}

}  // namespace

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    // The close button asks the game; a quit with no window close before it (the session
    // ending) asks the same way.
    case SDL_QUIT:
      if (!closeSeenThisPass_) AddCloseRequest();
      break;
    case SDL_TEXTINPUT: AddTypedText(event.text.text); break;
    case SDL_TEXTEDITING: SetComposition(event.edit.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      pointer_ = {event.motion.x, event.motion.y};
      pointerInside_ = true;
      if (MenuShown()) menu().PointerMove(pointer_);
      break;
    case SDL_MOUSEBUTTONDOWN: HandleButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: HandleButton(event.button, false); break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      input_.AddWheel(notches);
      break;
    }
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_F12 || event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
        TakeScreenshot();  // the platform's own key: the game never sees it
        break;
      }
      uint8_t code = KeyCodeFromScancode(event.key.keysym.scancode);
      if (code == kKeyEscape && menu().DropDownOpen()) {
        menu().CloseDropDown();  // Escape closes the drop-down and goes no further
        break;
      }
      input_.KeyDown(code);
      break;
    }
    case SDL_KEYUP: input_.KeyUp(KeyCodeFromScancode(event.key.keysym.scancode)); break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < pads_.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == event.cdevice.which) {
          SDL_GameControllerClose(pads_[i]);
          pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN: HandlePadButton(event.cbutton.button, true); break;
    case SDL_CONTROLLERBUTTONUP: HandlePadButton(event.cbutton.button, false); break;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        dropped_.emplace_back(event.drop.file);
        SDL_free(event.drop.file);
      }
      break;
    default: break;
  }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closeSeenThisPass_ = true;
      AddCloseRequest();
      break;
    case SDL_WINDOWEVENT_ENTER: pointerInside_ = true; break;
    case SDL_WINDOWEVENT_LEAVE: pointerInside_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: active_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      active_ = false;
      input_.ReleaseAll();  // keys held while switching away would otherwise stay held
      menu().CloseDropDown();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
      hidden_ = false;
      Redraw(2);
      break;
    case SDL_WINDOWEVENT_MOVED:
      // A window manager that placed the maximised window off the work area's origin (by the
      // size of a frame it no longer has) is corrected a few times, never fought for ever.
      if (mode_ == ScreenMode::Maximised && maximisedCorrections_ > 0 &&
          (event.data1 != maximisedOrigin_.x || event.data2 != maximisedOrigin_.y)) {
        maximisedCorrections_ -= 1;
        SDL_SetWindowPosition(window_, maximisedOrigin_.x, maximisedOrigin_.y);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      Redraw(2);
      Point size{event.data1, event.data2};
      bool ours = std::any_of(requestedSizes_.begin(), requestedSizes_.end(),
                              [&](const Point& p) { return p.x == size.x && p.y == size.y; });
      // A size we did not ask for, in the window state, is the player dragging the frame.
      if (!ours && mode_ == ScreenMode::Window) {
        Rect area{0, kMenuStripHeight, size.x, size.y - kMenuStripHeight};
        scale_ = ScaleOfView(FitGameArea(area, gameWidth_, gameHeight_), gameWidth_);
        requestedSizes_.clear();
      }
      break;
    }
    default: break;
  }
}

void SdlPlatform::HandleButton(const SDL_MouseButtonEvent& event, bool down) {
  int bit = ButtonBit(event.button);
  pointer_ = {event.x, event.y};
  if (!down) {
    input_.ButtonUp(bit);
    return;
  }
  if (MenuShown() && menu().PointerDown(pointer_)) return;  // the menu's, not the game's
  input_.ButtonDown(bit);
}

void SdlPlatform::HandlePadButton(int button, bool down) { ApplyPadButton(input_, button, down); }

// The pointer in window points; outside the window it is asked of the desktop, so a pointer
// that left over the top edge reads as above the game screen.
Point SdlPlatform::PointerInWindow() const {
  if (window_ == nullptr || pointerInside_) return pointer_;
  int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  SDL_GetWindowPosition(window_, &windowX, &windowY);
  return {globalX - windowX, globalY - windowY};
}

}  // namespace tova::platform
