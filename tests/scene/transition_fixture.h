// A scene with the real transitions: pictures come from a table of pixel functions the test
// fills, frames are composed and presented as the main loop would.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/main_loop.h"
#include "archive/archive_name.h"
#include "platform/headless.h"
#include "platform/line_log.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "scene/transition.h"
#include "support/frame_check.h"

namespace tova::test {

using PixelFn = std::function<std::array<uint8_t, 4>(int x, int y)>;  // B, G, R, A

class TransitionLog : public platform::LineLog {
 public:
  void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
  std::vector<std::string> lines;
};

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(64, 48); }

  void Start(int width, int height) {
    engine_ = std::make_unique<Engine>();
    platform_ = std::make_unique<platform::HeadlessPlatform>();
    platform::WindowSetup setup;
    setup.width = width;
    setup.height = height;
    ASSERT_TRUE(platform_->Init(setup));
    engine_->platform = platform_.get();
    engine_->state.screenWidth = width;
    engine_->state.screenHeight = height;
    engine_->state.gameMode = kModeStory;
    engine_->script.log = &log_;
    engine_->scene.calls.loadPicture = {&TransitionTest::Load, this};
  }

  Engine& engine() { return *engine_; }
  platform::Renderer& renderer() { return platform_->renderer(); }
  platform::HeadlessPlatform& headless() { return *platform_; }
  int& S(int n) { return engine_->vars.s[n]; }
  const std::vector<std::string>& errors() const { return log_.lines; }
  int width() const { return engine_->state.screenWidth; }
  int height() const { return engine_->state.screenHeight; }

  void AddPicture(const std::string& name, int w, int h, PixelFn pixel) { pictures_[UpperName(name)] = {w, h, pixel}; }

  // One frame as the main loop makes it: composition (with lag frames L) and present.
  void Frame(int lag = 0) {
    engine_->state.lagFrames = lag;
    ComposeFrame(*engine_);
    PresentFrame(*engine_);
  }
  // Frames until the transition ends (at most `limit`); how many ran.
  int FramesUntilDone(int lag = 0, int limit = 10000) {
    int frames = 0;
    while (TransitionRunning(*engine_) && frames < limit) {
      Frame(lag);
      ++frames;
    }
    return frames;
  }
  // Shows background `from` (presented), then changes to `to` with `type`.
  void Change(const std::string& from, const std::string& to, int type) {
    SetBackground(*engine_, from, -1);
    Frame();
    SetBackground(*engine_, to, type);
  }

  Picture Screen() {
    Picture p{width(), height(), {}};
    const uint8_t* pixels = renderer().BackBufferPixels();
    p.bgra.assign(pixels, pixels + static_cast<size_t>(width()) * height() * 4);
    return p;
  }
  // Back-buffer pixel as 0xRRGGBB.
  uint32_t Rgb(int x, int y) {
    const uint8_t* p = renderer().BackBufferPixels() + (static_cast<size_t>(y) * width() + x) * 4;
    return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }

 private:
  struct Spec {
    int w = 0, h = 0;
    PixelFn pixel;
  };


  static std::optional<PictureBuffer> Load(void* context, Engine&, const std::string& name) {
    TransitionTest* test = static_cast<TransitionTest*>(context);
    auto it = test->pictures_.find(UpperName(name));
    if (it == test->pictures_.end()) return std::nullopt;
    const Spec& spec = it->second;
    PictureBuffer picture;
    picture.width = spec.w;
    picture.height = spec.h;
    picture.hasAlpha = true;
    picture.bgra.resize(static_cast<size_t>(spec.w) * spec.h * 4);
    for (int y = 0; y < spec.h; ++y) {
      for (int x = 0; x < spec.w; ++x) {
        const auto v = spec.pixel(x, y);
        std::copy(v.begin(), v.end(), picture.bgra.begin() + (static_cast<size_t>(y) * spec.w + x) * 4);
      }
    }
    return picture;
  }

  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<Engine> engine_;
  TransitionLog log_;
  std::map<std::string, Spec> pictures_;
};

}  // namespace tova::test
