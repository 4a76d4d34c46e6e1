// Display facts, the clock and local time of the SDL backend.
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/library_messages.h"
#include "platform/platform_sdl.h"

namespace tova::platform {

namespace {

constexpr int kFallbackRefreshHz = 60;
// Logical pixels per inch of an unscaled desktop: the engine sizes its fonts against it, so
// text keeps the size the game was designed with.
constexpr int kLogicalPixelsPerInch = 96;

// With no display to reach, SDL falls back to a driver that shows nothing (offscreen, dummy): the
// game would run unseen for ever. Such a driver is used only when the player names it
// (SDL_VIDEODRIVER).
bool UnseenDriverNotAsked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool unseen = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return unseen && (asked == nullptr || asked[0] == '\0');
}

}  // namespace

// The display queries work before Init too (the entry reads the desktop size first).
bool SdlPlatform::EnsureVideo() const {
  if (!videoUp_) {
    // The display back ends SDL tries in turn print why the absent ones failed.
    LibraryOutputScope quiet;
    videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoUp_ && UnseenDriverNotAsked()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      videoUp_ = false;
    }
  }
  return videoUp_;
}

int SdlPlatform::DisplayIndex() const {
  int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  return index < 0 ? 0 : index;
}

int64_t SdlPlatform::NowUs() const {
  if (clock_.nowUs) return clock_.nowUs() - originUs_;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000 - originUs_;
}

void SdlPlatform::SleepUs(int64_t us) const {
  if (us <= 0) return;
  if (clock_.sleepUs) {
    clock_.sleepUs(us);
    return;
  }
  timespec wait{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

LocalTime SdlPlatform::Now() {
  time_t seconds = time(nullptr);
  tm local{};
  localtime_r(&seconds, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min,         local.tm_sec,       local.tm_wday};
}

int SdlPlatform::DesktopWidth() const {
  SDL_DisplayMode mode{};
  if (!EnsureVideo() || SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return gameWidth_;
  return mode.w;
}

int SdlPlatform::DesktopHeight() const {
  SDL_DisplayMode mode{};
  if (!EnsureVideo() || SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return gameHeight_;
  return mode.h;
}

int SdlPlatform::WorkAreaHeight() const {
  SDL_Rect usable{};
  if (!EnsureVideo() || SDL_GetDisplayUsableBounds(DisplayIndex(), &usable) != 0) return DesktopHeight();
  return usable.h;
}

int SdlPlatform::RefreshRateHz() const {
  SDL_DisplayMode mode{};
  if (!EnsureVideo()) return kFallbackRefreshHz;
  int result = window_ != nullptr && mode_ == ScreenMode::FullScreen ? SDL_GetWindowDisplayMode(window_, &mode)
                                                                      : SDL_GetCurrentDisplayMode(DisplayIndex(), &mode);
  return (result == 0 && mode.refresh_rate > 0) ? mode.refresh_rate : kFallbackRefreshHz;
}

int SdlPlatform::PixelsPerInch() const { return kLogicalPixelsPerInch; }

std::vector<DisplayMode> SdlPlatform::DisplayModes() const {
  std::vector<DisplayMode> modes;
  if (!EnsureVideo()) return modes;
  int display = DisplayIndex();
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    DisplayMode entry{mode.w, mode.h, mode.refresh_rate};
    bool known = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
      return m.width == entry.width && m.height == entry.height && m.refreshHz == entry.refreshHz;
    });
    if (!known) modes.push_back(entry);
  }
  return modes;
}

}  // namespace tova::platform
