// Screenshots of the SDL backend: the game screen (the back buffer, without menu strip or
// bars) as a PNG in $XDG_PICTURES_DIR/tova/, and the notice that tells where it went.
#include <cstdio>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/platform_sdl.h"
#include "platform/png.h"
#include "platform/user_folders.h"

namespace tova::platform {

namespace {

constexpr int64_t kNoticeUs = 3000000;
constexpr int kNoticePadding = 6;

// Makes a folder and its missing parents with the usual permissions.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && !MakeDirectory(part)) return false;
    if (slash == std::string::npos) return true;
  }
}

// tova-YYYYMMDD-HHMMSS.png, with -2, -3 ... when that name is taken.
std::string FreeScreenshotPath(const std::string& folder, const LocalTime& t) {
  char stem[64];
  std::snprintf(stem, sizeof stem, "tova-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string path = folder + "/" + stem + ".png";
  for (int n = 2; FileExists(path) && n < 1000; ++n) path = folder + "/" + stem + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace

void SdlPlatform::TakeScreenshot() {
  const std::string folder = PicturesFolder() + "/tova";
  const std::string path = FreeScreenshotPath(folder, Now());
  const bool saved = MakeFolders(folder) &&
                     WritePngFile(path, gameWidth_, gameHeight_, renderer_->BackBufferPixels(), false);
  const std::string notice = saved ? "Screenshot saved: " + path : "Screenshot not saved: cannot write to " + folder;
  WriteErrorLine("tova: " + notice);
  ShowNotice(notice);
}

void SdlPlatform::ShowNotice(const std::string& utf8) {
  if (sdlRenderer_ == nullptr) return;
  if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
  noticeTexture_ = nullptr;
  const int width = painter_.MeasureUtf8(utf8) + 2 * kNoticePadding;
  const int height = painter_.LineHeight() + 2 * kNoticePadding;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 250, pixels[i + 3] = 255;
  painter_.PaintUtf8(utf8, pixels.data(), width, height, kNoticePadding, kNoticePadding);
  noticeTexture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (noticeTexture_ == nullptr) return;
  SDL_UpdateTexture(noticeTexture_, nullptr, pixels.data(), width * 4);
  noticeSize_ = Point{width, height};
  noticeUntilUs_ = NowUs() + kNoticeUs;
  Redraw(1);
}

// Drawn over the top-left corner of the game while it lasts; one more frame clears it.
void SdlPlatform::DrawNotice(const Rect& view) {
  if (noticeTexture_ == nullptr) return;
  if (NowUs() > noticeUntilUs_) {
    SDL_DestroyTexture(noticeTexture_);
    noticeTexture_ = nullptr;
    Redraw(1);
    return;
  }
  SDL_Rect box{view.x + 8, view.y + 8, noticeSize_.x, noticeSize_.y};
  SDL_RenderCopy(sdlRenderer_, noticeTexture_, nullptr, &box);
}

}  // namespace tova::platform
