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
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "scene/transition.h"
#include "support/frame_check.h"
#include "support/headless_engine.h"

namespace tova::test {

using PixelFn = std::function<std::array<uint8_t, 4>(int x, int y)>;  // B, G, R, A

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(64, 48); }

  void Start(int width, int height) {
    run_ = std::make_unique<HeadlessEngine>();
    ASSERT_TRUE(run_->Start(width, height));
    run_->engine().state.gameMode = kModeStory;
  }

  Engine& engine() { return run_->engine(); }
  platform::Renderer& renderer() { return run_->renderer(); }
  platform::HeadlessPlatform& headless() { return run_->headless(); }
  int& S(int n) { return run_->engine().vars.s[n]; }
  const std::vector<std::string>& errors() const { return run_->errors(); }
  int width() const { return run_->engine().state.screenWidth; }
  int height() const { return run_->engine().state.screenHeight; }

  void AddPicture(const std::string& name, int w, int h, PixelFn pixel) {
    run_->pictures().Add(name, PixelPicture(w, h, pixel));
  }

  // One frame as the main loop makes it: composition (with lag frames L) and present.
  void Frame(int lag = 0) {
    engine().state.lagFrames = lag;
    ComposeFrame(engine());
    PresentFrame(engine());
  }
  // Frames until the transition ends (at most `limit`); how many ran.
  int FramesUntilDone(int lag = 0, int limit = 10000) {
    int frames = 0;
    while (TransitionRunning(engine()) && frames < limit) {
      Frame(lag);
      ++frames;
    }
    return frames;
  }
  // Shows background `from` (presented), then changes to `to` with `type`.
  void Change(const std::string& from, const std::string& to, int type) {
    SetBackground(engine(), from, -1);
    Frame();
    SetBackground(engine(), to, type);
  }

  Picture Screen() {
    Picture p{width(), height(), {}};
    const uint8_t* pixels = renderer().BackBufferPixels();
    p.bgra.assign(pixels, pixels + static_cast<size_t>(width()) * height() * 4);
    return p;
  }
  // Back-buffer pixel as 0xRRGGBB.
  uint32_t Rgb(int x, int y) { return run_->BackPixel(x, y) & 0xFFFFFF; }

 private:
  std::unique_ptr<HeadlessEngine> run_;
};

}  // namespace tova::test
