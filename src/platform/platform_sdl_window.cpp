// Window size, resizing policy and the three screen states of the SDL backend.
#include <algorithm>

#include "platform/platform_sdl.h"

namespace tova::platform {

Point SdlPlatform::ClientSize() const {
  Point size{gameWidth_, gameHeight_ + kMenuStripHeight};
  if (window_ != nullptr) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

Rect SdlPlatform::GameView() const {
  Point client = ClientSize();
  int strip = MenuShown() ? kMenuStripHeight : 0;
  return FitGameArea(Rect{0, strip, client.x, client.y - strip}, gameWidth_, gameHeight_);
}

void SdlPlatform::ExpectClientSize(Point size) {
  requestedSizes_.push_back(size);
  if (requestedSizes_.size() > 4) requestedSizes_.erase(requestedSizes_.begin());
}

void SdlPlatform::ResizeWindowTo(Point size) {
  ExpectClientSize(size);
  SDL_SetWindowSize(window_, size.x, size.y);
  Redraw(2);
}

void SdlPlatform::SetWindowScale(double scale) {
  if (!(scale > 0.0)) return;
  scale_ = scale;
  if (window_ != nullptr && mode_ == ScreenMode::Window) {
    ResizeWindowTo(WindowSizeForScale(gameWidth_, gameHeight_, scale_, kMenuStripHeight));
  }
}

void SdlPlatform::SetResizePolicy(int windowSizing) {
  windowSizing_ = windowSizing;
  ApplyResizePolicy();
}

// Fixed size: no frame dragging. Enlarge only: not below the game's own size. Free: down to a
// quarter of it. The engine still checks the rate the player leaves and snaps it back.
void SdlPlatform::ApplyResizePolicy() {
  if (window_ == nullptr || mode_ != ScreenMode::Window) return;
  SDL_SetWindowResizable(window_, windowSizing_ == 1 ? SDL_FALSE : SDL_TRUE);
  Point minimum = windowSizing_ == 2 ? WindowSizeForScale(gameWidth_, gameHeight_, 1.0, kMenuStripHeight)
                                     : Point{std::max(1, gameWidth_ / 4), std::max(1, gameHeight_ / 4) + kMenuStripHeight};
  SDL_SetWindowMinimumSize(window_, minimum.x, minimum.y);
}

void SdlPlatform::SetFullScreenSize(int width, int height) {
  bool valid = width > 0 && height > 0;
  fullScreenWidth_ = valid ? width : 0;
  fullScreenHeight_ = valid ? height : 0;
}

void SdlPlatform::SetScreenMode(ScreenMode mode) {
  if (window_ == nullptr) {
    mode_ = mode;  // taken up when the window opens
    return;
  }
  if (mode == mode_) return;
  menu().CloseDropDown();
  if (mode_ == ScreenMode::FullScreen) SDL_SetWindowFullscreen(window_, 0);
  bool entered = true;
  switch (mode) {
    case ScreenMode::Window: entered = EnterWindowState(); break;
    case ScreenMode::FullScreen: entered = EnterFullScreen(); break;
    case ScreenMode::Maximised: EnterMaximised(); break;
  }
  if (!entered) EnterWindowState();
  pacer_.SetRefreshHz(RefreshRateHz());
  Redraw(2);
}

bool SdlPlatform::EnterWindowState() {
  mode_ = ScreenMode::Window;
  SDL_SetWindowBordered(window_, SDL_TRUE);
  ApplyResizePolicy();
  ResizeWindowTo(WindowSizeForScale(gameWidth_, gameHeight_, scale_, kMenuStripHeight));
  int display = DisplayIndex();
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  return true;
}

// At the requested display mode when one was set, else at the desktop's own mode.
bool SdlPlatform::EnterFullScreen() {
  if (fullScreenWidth_ > 0) {
    SDL_DisplayMode wanted{};
    wanted.w = fullScreenWidth_;
    wanted.h = fullScreenHeight_;
    SDL_DisplayMode closest{};
    if (SDL_GetClosestDisplayMode(DisplayIndex(), &wanted, &closest) == nullptr || closest.w != fullScreenWidth_ ||
        closest.h != fullScreenHeight_) {
      return false;
    }
    if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return false;
    ExpectClientSize(Point{closest.w, closest.h});
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return false;
  } else {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(DisplayIndex(), &bounds);
    ExpectClientSize(Point{bounds.w, bounds.h});
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  }
  mode_ = ScreenMode::FullScreen;
  return true;
}

// A borderless window over the display's work area (the desktop less the panels), at the work
// area's origin; the game is letterboxed inside it. The position is set once the border is gone
// and the size is taken, so a window manager does not offset it by its frame.
void SdlPlatform::EnterMaximised() {
  mode_ = ScreenMode::Maximised;
  SDL_SetWindowResizable(window_, SDL_FALSE);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_Rect bounds{0, 0, gameWidth_, gameHeight_};
  if (SDL_GetDisplayUsableBounds(DisplayIndex(), &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    SDL_GetDisplayBounds(DisplayIndex(), &bounds);
  }
  SDL_SetWindowMinimumSize(window_, 1, 1);
  ResizeWindowTo(Point{bounds.w, bounds.h});
  maximisedOrigin_ = Point{bounds.x, bounds.y};
  maximisedCorrections_ = 3;
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_RaiseWindow(window_);
}

}  // namespace tova::platform
