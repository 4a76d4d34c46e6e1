#include "screens/viewer_display.h"

#include <algorithm>

#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/scene_pictures.h"
#include "screens/viewer_catalogue.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr const char* kUp = "\x81\xAA";      // bottom edge first, moving down
constexpr const char* kDown = "\x81\xAB";    // right edge first, moving right
constexpr const char* kRight = "\x81\xA8";   // top edge first, moving up
constexpr const char* kLeft = "\x81\xA9";    // left edge first, moving left
constexpr const char* kCentre = "\x81\xA0";  // centred at 1:1
constexpr const char* kWidth = "\x81\x9D";   // scaled to the screen width
constexpr int kVerticalSpeed = 4;
constexpr int kHorizontalSpeed = 8;
// A gallery composition: the base picture and up to three parts.
constexpr size_t kCompositionLines = 4;

// A picture of the display: a "#" name is a composition of the background definitions, made
// whole; any other name is a picture of the archives.
WindowPicture LoadDisplayPicture(Engine& engine, const std::string& key) {
  if (key.empty() || key[0] != '#') return LoadWindowPicture(engine, key);
  WindowPicture picture;
  picture.image = LoadComposition(engine, UpperName(key), kCompositionLines, picture.width, picture.height);
  if (picture.image >= 0) picture.graphic = engine.platform->renderer().MakeGraphic(picture.image);
  return picture;
}

}  // namespace

void PictureDisplay::Start(Engine& engine, std::vector<std::string> names, const ViewRect& from, bool loop) {
  Close(engine);
  if (names.empty()) return;
  names_ = std::move(names);
  loop_ = loop;
  from_ = from;
  screenWidth_ = engine.state.screenWidth;
  screenHeight_ = engine.state.screenHeight;
  open_ = true;
  Show(engine, 0, true);
}

void PictureDisplay::Show(Engine& engine, size_t index, bool zoom) {
  ReleaseWindowPicture(engine, picture_);
  index_ = index;
  const std::string& field = names_[index];
  mark_ = PictureMark(field);
  picture_ = LoadDisplayPicture(engine, PictureKey(field));
  const int w = picture_.width, h = picture_.height;
  const int sw = screenWidth_, sh = screenHeight_;
  drawWidth_ = w;
  drawHeight_ = h;
  x_ = (sw - w) / 2;
  y_ = (sh - h) / 2;
  if (mark_ == kUp) {
    x_ = 0;
    y_ = sh - h;
  } else if (mark_ == kDown) {
    x_ = sw - w;
    y_ = 0;
  } else if (mark_ == kRight) {
    x_ = 0;
    y_ = 0;
  } else if (mark_ == kLeft) {
    x_ = 0;
    y_ = 0;
  } else if (mark_ == kWidth && w > 0) {
    drawWidth_ = sw;
    drawHeight_ = h * sw / w;
    x_ = 0;
    y_ = (sh - drawHeight_) / 2;
  } else if (mark_ == kCentre) {
    // Centred; a picture larger than the screen is shifted (at most 500 pixels) so that it
    // leaves no screen edge uncovered.
    x_ = std::clamp((sw - w) / 2, std::max(sw - w, -500), 0);
    y_ = std::clamp((sh - h) / 2, std::max(sh - h, -500), 0);
    if (w < sw) x_ = (sw - w) / 2;
    if (h < sh) y_ = (sh - h) / 2;
  }
  zoomLeft_ = zoom && from_.set ? kZoomFrames : 0;
}

void PictureDisplay::Next(Engine& engine) {
  if (!open_) return;
  if (index_ + 1 < names_.size()) {
    Show(engine, index_ + 1, false);
  } else if (loop_) {
    Show(engine, 0, false);
  } else {
    Close(engine);
  }
}

void PictureDisplay::Close(Engine& engine) {
  ReleaseWindowPicture(engine, picture_);
  open_ = false;
  names_.clear();
  zoomLeft_ = 0;
}

void PictureDisplay::Step(int frames) {
  if (!open_) return;
  for (int i = 0; i < frames; ++i) {
    if (zoomLeft_ > 0) {
      zoomLeft_ -= 1;
      continue;
    }
    if (mark_ == kUp) {
      y_ = std::min(0, y_ + kVerticalSpeed);
    } else if (mark_ == kDown) {
      x_ = std::min(0, x_ + kHorizontalSpeed);
    } else if (mark_ == kRight) {
      y_ = std::max(screenHeight_ - drawHeight_, y_ - kVerticalSpeed);
    } else if (mark_ == kLeft) {
      x_ = std::max(screenWidth_ - drawWidth_, x_ - kHorizontalSpeed);
    }
  }
}

void PictureDisplay::Draw(Engine& engine) {
  if (!open_ || picture_.graphic < 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  const int ox = engine.state.letterboxX, oy = engine.state.letterboxY;
  int x1 = x_, y1 = y_, x2 = x_ + drawWidth_, y2 = y_ + drawHeight_;
  if (zoomLeft_ > 0) {
    // From the slot (all frames left) to the picture's place (none left).
    auto mix = [&](int to, int from) { return to + (from - to) * zoomLeft_ / kZoomFrames; };
    x1 = mix(x1, from_.x1);
    y1 = mix(y1, from_.y1);
    x2 = mix(x2, from_.x2);
    y2 = mix(y2, from_.y2);
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  if (x2 - x1 == picture_.width && y2 - y1 == picture_.height) {
    renderer.DrawGraphic(picture_.graphic, ox + x1, oy + y1, true);
  } else {
    renderer.DrawStretched(picture_.graphic, ox + x1, oy + y1, ox + x2, oy + y2, true);
  }
}

void PictureDisplay::Rebuild(Engine& engine) {
  picture_.graphic = -1;
  if (picture_.image >= 0) RemakeGraphic(engine, picture_);
}

}  // namespace tova
