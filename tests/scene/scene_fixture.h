// A scene under test: the shared headless engine, with solid pictures the test registers and the
// transitions it starts counted.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "archive/archive_name.h"
#include "platform/headless.h"
#include "support/headless_engine.h"
#include "scene/scene_vars.h"

namespace tova::test {

struct PictureSpec {
  int width = 0;
  int height = 0;
  uint8_t b = 0, g = 0, r = 0, a = 255;
};

class SceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override { Start(kWidth, kHeight); }

  // The platform the scene runs on; tests that need a clock of their own replace it.
  virtual std::unique_ptr<platform::HeadlessPlatform> MakePlatform() {
    return std::make_unique<platform::HeadlessPlatform>();
  }

  void Start(int width, int height) {
    run_ = std::make_unique<HeadlessEngine>(MakePlatform());
    ASSERT_TRUE(run_->Start(width, height));
    run_->engine().scene.calls.startTransition = {&SceneTest::CountTransition, this};
  }

  Engine& engine() { return run_->engine(); }
  platform::Renderer& renderer() { return run_->renderer(); }
  platform::HeadlessPlatform& headless() { return run_->headless(); }
  int& S(int n) { return run_->engine().vars.s[n]; }

  // Registers a picture the loader will hand out (names are compared upper-cased).
  void AddPicture(const std::string& name, PictureSpec spec) {
    run_->pictures().Add(name, SolidPicture(spec.width, spec.height, spec.b, spec.g, spec.r, spec.a));
  }
  int loads(const std::string& name) { return run_->pictures().loads(name); }
  int totalLoads() const { return run_->pictures().totalLoads(); }
  const std::vector<int>& transitions() const { return transitions_; }
  const std::vector<std::string>& errors() const { return run_->errors(); }

  // The back buffer pixel (x, y) as 0xAARRGGBB.
  uint32_t Pixel(int x, int y) { return run_->BackPixel(x, y); }
  // Pixel (x, y) of a soft image as 0xAARRGGBB.
  uint32_t ImagePixel(int image, int x, int y) {
    const uint8_t* p = renderer().SoftImagePixels(image) + static_cast<size_t>(y) * renderer().SoftImagePitch(image) + x * 4;
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }

 private:
  static void CountTransition(void* context, Engine&, int type) {
    static_cast<SceneTest*>(context)->transitions_.push_back(type);
  }

  std::unique_ptr<HeadlessEngine> run_;
  std::vector<int> transitions_;
};

}  // namespace tova::test
