// A scene under test: an engine on the headless platform whose pictures come from a table the
// test fills (no archives), with script errors collected.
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
#include "platform/line_log.h"
#include "scene/scene_vars.h"

namespace tova::test {

// Collects the script-error lines.
class CollectingLog : public platform::LineLog {
 public:
  void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
  std::vector<std::string> lines;
};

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
    engine_ = std::make_unique<Engine>();
    platform_ = MakePlatform();
    platform::WindowSetup setup;
    setup.width = width;
    setup.height = height;
    ASSERT_TRUE(platform_->Init(setup));
    engine_->platform = platform_.get();
    engine_->state.screenWidth = width;
    engine_->state.screenHeight = height;
    engine_->script.log = &log_;
    engine_->scene.calls.loadPicture = {&SceneTest::Load, this};
    engine_->scene.calls.startTransition = {&SceneTest::CountTransition, this};
  }


  Engine& engine() { return *engine_; }
  platform::Renderer& renderer() { return platform_->renderer(); }
  platform::HeadlessPlatform& headless() { return *platform_; }
  int& S(int n) { return engine_->vars.s[n]; }

  // Registers a picture the loader will hand out (names are compared upper-cased).
  void AddPicture(const std::string& name, PictureSpec spec) { pictures_[UpperName(name)] = spec; }
  int loads(const std::string& name) { return loadCounts_[UpperName(name)]; }
  int totalLoads() const {
    int total = 0;
    for (const auto& [name, count] : loadCounts_) total += count;
    return total;
  }
  const std::vector<int>& transitions() const { return transitions_; }
  const std::vector<std::string>& errors() const { return log_.lines; }

  // The back buffer pixel (x, y) as 0xAARRGGBB.
  uint32_t Pixel(int x, int y) {
    const uint8_t* p = renderer().BackBufferPixels() + (static_cast<size_t>(y) * renderer().screenWidth() + x) * 4;
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }
  // Pixel (x, y) of a soft image as 0xAARRGGBB.
  uint32_t ImagePixel(int image, int x, int y) {
    const uint8_t* p = renderer().SoftImagePixels(image) + static_cast<size_t>(y) * renderer().SoftImagePitch(image) + x * 4;
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }

 private:

  static std::optional<PictureBuffer> Load(void* context, Engine&, const std::string& name) {
    SceneTest* test = static_cast<SceneTest*>(context);
    const std::string upper = UpperName(name);
    auto it = test->pictures_.find(upper);
    if (it == test->pictures_.end()) return std::nullopt;
    test->loadCounts_[upper] += 1;
    const PictureSpec& spec = it->second;
    PictureBuffer picture;
    picture.width = spec.width;
    picture.height = spec.height;
    picture.hasAlpha = true;
    picture.bgra.resize(static_cast<size_t>(spec.width) * spec.height * 4);
    for (size_t i = 0; i < picture.bgra.size(); i += 4) {
      picture.bgra[i] = spec.b;
      picture.bgra[i + 1] = spec.g;
      picture.bgra[i + 2] = spec.r;
      picture.bgra[i + 3] = spec.a;
    }
    return picture;
  }

  static void CountTransition(void* context, Engine&, int type) {
    static_cast<SceneTest*>(context)->transitions_.push_back(type);
  }

  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<Engine> engine_;
  CollectingLog log_;
  std::map<std::string, PictureSpec> pictures_;
  std::map<std::string, int> loadCounts_;
  std::vector<int> transitions_;
};

}  // namespace tova::test
