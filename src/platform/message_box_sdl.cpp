// The SDL backend's modal message box; standard error when no display can show one.
#include <cstdio>

#include "platform/platform_sdl.h"
#include "platform/sjis.h"

namespace tova::platform {

void SdlPlatform::ShowMessageBox(const std::string& title, const std::string& text) {
  std::string utf8Title = SjisToUtf8(title);
  std::string utf8Text = SjisToUtf8(text);
  if (EnsureVideo() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Title.c_str(), utf8Text.c_str(), window_) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
}

}  // namespace tova::platform
