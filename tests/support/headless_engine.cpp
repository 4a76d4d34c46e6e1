/*
 * Sets up tests that drive the engine in this process on the headless platform. HeadlessEngine
 * owns the platform, the engine, an error log and a PictureTable. Start must run before the engine
 * is used, because it is what points the engine at all of them. PictureTable::Load becomes the
 * scene's picture loader, so pictures a test adds are handed out by name and counted.
 * PlayInProcess instead runs a whole game from its folder with scripted input.
 */
#include "support/headless_engine.h"

#include <gtest/gtest.h>

#include "archive/archive_name.h"
#include "platform/files.h"
#include "platform/input_events.h"
#include "platform/settings_store.h"

namespace tova::test {

// Names are stored upper-cased, so Add("bg") and a later load of "BG" reach the same entry. Adding
// a name twice replaces the picture.
void PictureTable::Add(const std::string& name, PictureBuffer picture) { pictures_[UpperName(name)] = std::move(picture); }

// A name that was never loaded reports 0 without creating a count entry.
int PictureTable::loads(const std::string& name) const {
  auto it = loads_.find(UpperName(name));
  return it == loads_.end() ? 0 : it->second;
}

int PictureTable::totalLoads() const {
  int total = 0;
  for (const auto& [name, count] : loads_) total += count;
  return total;
}

// context is the PictureTable registered with the loader in Start. Only successful lookups are
// counted; an unknown name returns nullopt and leaves the counts alone. The picture is returned by
// value, so the table keeps its own copy for later loads.
std::optional<PictureBuffer> PictureTable::Load(void* context, Engine&, const std::string& name) {
  auto* table = static_cast<PictureTable*>(context);
  const std::string upper = UpperName(name);
  auto it = table->pictures_.find(upper);
  if (it == table->pictures_.end()) return std::nullopt;
  table->loads_[upper] += 1;
  return it->second;
}

PictureBuffer SolidPicture(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  return PixelPicture(width, height, [=](int, int) { return std::array<uint8_t, 4>{b, g, r, a}; });
}

// Pixels are stored row by row at 4 bytes each, starting at (y * width + x) * 4. In a 3-wide
// picture, pixel (1, 2) starts at byte 28. hasAlpha is always set.
PictureBuffer PixelPicture(int width, int height, const std::function<std::array<uint8_t, 4>(int x, int y)>& pixel) {
  PictureBuffer picture;
  picture.width = width;
  picture.height = height;
  picture.hasAlpha = true;
  picture.bgra.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto v = pixel(x, y);
      std::copy(v.begin(), v.end(), picture.bgra.begin() + (static_cast<size_t>(y) * width + x) * 4);
    }
  }
  return picture;
}

// A null platform argument falls back to a plain HeadlessPlatform.
HeadlessEngine::HeadlessEngine(std::unique_ptr<platform::HeadlessPlatform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<platform::HeadlessPlatform>()),
      engine_(std::make_unique<Engine>()) {}

// When Init fails, nothing is wired, and the engine keeps no platform pointer.
bool HeadlessEngine::Start(int width, int height) {
  platform::WindowSetup setup;
  setup.width = width;
  setup.height = height;
  if (!platform_->Init(setup)) return false;
  engine_->platform = platform_.get();
  engine_->state.screenWidth = width;
  engine_->state.screenHeight = height;
  engine_->script.log = &log_;
  engine_->scene.calls.loadPicture = {&PictureTable::Load, &pictures_};
  return true;
}

// The row stride is taken as screenWidth * 4. The bytes B, G, R, A are packed so that opaque blue
// (255, 0, 0, 255) reads 0xFF0000FF.
uint32_t HeadlessEngine::BackPixel(int x, int y) {
  const uint8_t* p = renderer().BackBufferPixels() + (static_cast<size_t>(y) * renderer().screenWidth() + x) * 4;
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// The current folder becomes the game folder for the run and is restored afterwards. A failed
// change is only reported, so the run still goes on. Input events are set and prepare runs before
// AttachEngine and RunGame, so observers see the whole run; finished sees the engine only after
// RunGame returns.
RunResult PlayInProcess(const InProcessPlay& play) {
  const std::string previous = platform::CurrentDirectory();
  EXPECT_TRUE(platform::ChangeDirectory(play.gameDir)) << play.gameDir;
  platform::HeadlessPlatform headless;
  platform::InputScript input = platform::ParseInputEvents(play.events);
  EXPECT_TRUE(input.ok) << input.error;
  headless.SetInputEvents(input.events);
  if (play.prepare) play.prepare(headless);
  platform::SettingsStore settings(play.settingsDir);
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, headless, settings, nullptr);
  const RunResult result = RunGame(*engine, play.observer);
  if (play.finished) play.finished(*engine);
  EXPECT_TRUE(platform::ChangeDirectory(previous));
  return result;
}

}  // namespace tova::test
