// The blocking picture scroll.
#include "scene/scroll.h"

#include <algorithm>

#include "app/engine.h"
#include "app/main_loop.h"
#include "app/menu_items.h"
#include "scene/picture_cache.h"
#include "scene/scene_pictures.h"

namespace tova {

namespace {

// Speeds are clamped to 0..5 below, and the step is 1 << speed, so 5 moves 32 pixels a frame.
constexpr int kMaxSpeed = 5;
constexpr int kMenuBlocked = 3;  // UpdateMenuItems: every item greyed

// Where the picture's top-left lies on the screen after travelling `travelled` pixels.
struct Place {
  int x = 0;
  int y = 0;
};
// Travelled 0 puts the start edge on screen, and travelled == total puts the far edge there.
// Example: an upward scroll of a 1000-high picture on a 600-high screen has total 400, so y goes
// from -400 (bottom shown) to 0 (top shown).
Place PlaceAt(int direction, int travelled, int total) {
  switch (direction) {
    case kScrollUpward: return {0, travelled - total};
    case kScrollLeftward: return {travelled - total, 0};
    case kScrollDownward: return {0, -travelled};
    default: return {-travelled, 0};
  }
}

// The last view becomes the background graphic; its screen-size copy is kept as the
// background's own image (released by the next background change), so that it can be drawn
// again after a rebuild of the graphics.
void ShowEndingView(Engine& engine, int picture, Place place, const ScrollView& scroll) {
  platform::Renderer& renderer = engine.platform->renderer();
  BackgroundState& bg = engine.scene.background;
  const int view = renderer.CreateSoftImage(engine.state.screenWidth, engine.state.screenHeight, false);
  // When the view cannot be made, the background is left as it was.
  if (view < 0) return;
  // Negating the place gives the picture's source rectangle that is on the screen.
  renderer.CopySoftImageRect(picture, -place.x, -place.y, engine.state.screenWidth, engine.state.screenHeight, view, 0, 0);
  if (bg.image == bg.colourImage) bg.image = -1;
  DropSoftImage(engine, bg.colourImage);
  bg.colourImage = view;
  bg.image = view;
  // The "NAME,D" form lets ShowScrollEnd make this view again from the picture.
  bg.shownPicture = ScrollViewName(scroll);  // the background's own picture is no longer shown
  DropGraphic(engine, bg.graphic);
  bg.graphic = renderer.MakeGraphic(view);
}

bool MouseButtonDown(Engine& engine) {
  platform::InputSnapshot input;
  engine.platform->ReadInput(input);
  return input.buttons != 0;
}

}  // namespace

void ScrollPicture(Engine& engine, const std::string& name, int direction, int speed) {
  // An invalid direction returns before the picture is registered as seen or loaded.
  if (direction < kScrollUpward || direction > kScrollRightward) return;
  engine.scene.calls.registerSeen(engine, name);
  const PictureRef picture = GetPicture(engine, name);
  if (picture.image < 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  platform::Platform& platform = *engine.platform;
  int graphic = renderer.MakeGraphic(picture.image);
  UpdateMenuItems(engine, kMenuBlocked);

  const bool vertical = direction == kScrollUpward || direction == kScrollDownward;
  // Total is 0 or negative when the picture is no larger than the screen. The loop then draws no
  // frame, and the ending view is the picture's top-left.
  const int total = vertical ? picture.height - engine.state.screenHeight : picture.width - engine.state.screenWidth;
  const int step = 1 << std::clamp(speed, 0, kMaxSpeed);
  // A mouse button ends the frames early, but the ending view below is still the far edge, not
  // where the slide stopped.
  for (int travelled = 0; travelled < total && !MouseButtonDown(engine); travelled += step) {
    const Place place = PlaceAt(direction, travelled, total);
    renderer.SetDrawTarget(platform::kBackBuffer);
    renderer.Clear();
    renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
    renderer.DrawGraphic(graphic, engine.state.letterboxX + place.x, engine.state.letterboxY + place.y, false);
    // After a close, the frame is not presented, but the ending view and graphic release still
    // run.
    if (platform.ProcessMessages() == -1) break;  // the window was closed
    PresentFrame(engine);
  }
  ShowEndingView(engine, picture.image, PlaceAt(direction, std::max(total, 0), std::max(total, 0)),
                 ScrollView{name, direction});
  DropGraphic(engine, graphic);
  UpdateMenuItems(engine, 0);
}

std::string ScrollViewName(const ScrollView& view) {
  return view.name.empty() ? std::string() : view.name + "," + std::to_string(view.direction);
}

ScrollView ParseScrollViewName(const std::string& shown) {
  // Exactly one digit 0..3 must follow the last comma. "SKY,2" gives {"SKY", 2}, while "SKY,12" or
  // "SKY" gives the empty view.
  const size_t comma = shown.rfind(',');
  if (comma == std::string::npos || comma + 2 != shown.size() || shown[comma + 1] < '0' + kScrollUpward ||
      shown[comma + 1] > '0' + kScrollRightward) {
    return ScrollView{};
  }
  return ScrollView{shown.substr(0, comma), shown[comma + 1] - '0'};
}

ScrollView ShownScrollView(const Engine& engine) { return ParseScrollViewName(engine.scene.background.shownPicture); }

bool ShowScrollEnd(Engine& engine, const ScrollView& view) {
  // This guards against a view parsed from a saved or altered name.
  if (view.name.empty() || view.direction < kScrollUpward || view.direction > kScrollRightward) return false;
  const PictureRef picture = GetPicture(engine, view.name);
  if (picture.image < 0) return false;
  const bool vertical = view.direction == kScrollUpward || view.direction == kScrollDownward;
  // Same far-edge place as a finished ScrollPicture, shown at once without frames.
  const int extent = vertical ? picture.height - engine.state.screenHeight : picture.width - engine.state.screenWidth;
  const int total = std::max(extent, 0);
  ShowEndingView(engine, picture.image, PlaceAt(view.direction, total, total), view);
  return true;
}

}  // namespace tova
