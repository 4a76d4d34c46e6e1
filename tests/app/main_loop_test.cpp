#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/engine.h"
#include "fake_platform.h"

namespace tova {
namespace {

TEST(MainLoop, LagMeasure) {
  struct Case {
    int64_t elapsed;
    int lag;
  };
  const Case cases[] = {{0, 0}, {15, 0}, {16, 1}, {31, 1}, {32, 2}, {143, 8}, {144, 0}, {1000, 0}};
  for (const Case& c : cases) EXPECT_EQ(MeasureLag(c.elapsed), c.lag) << c.elapsed << " ms";
}

TEST(MainLoop, WindowFit) {
  EXPECT_DOUBLE_EQ(WindowFitScale(0, 768, 720), 768.0 / 784.0);
  EXPECT_NEAR(WindowFitScale(0, 768, 720), 0.98, 0.005);
  EXPECT_DOUBLE_EQ(WindowFitScale(1, 768, 720), 1.0);
  EXPECT_DOUBLE_EQ(WindowFitScale(2, 768, 720), 1.0);
  EXPECT_DOUBLE_EQ(WindowFitScale(0, 784, 720), 1.0);  // exactly enough room
  EXPECT_DOUBLE_EQ(WindowFitScale(0, 1040, 720), 1.0);
}

struct LoopFixture : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  test::FakePlatform platform;
  static inline int frames = 0;
  void SetUp() override {
    engine->platform = &platform;
    frames = 0;
    // Every frame takes 20 ms of the clock: one 16 ms period late.
    engine->calls.composeFrame = [](Engine& e) {
      static_cast<test::FakePlatform*>(e.platform)->nowMs += 20;
      if (++frames == 3) e.state.quitRequested = 1;
    };
  }
};

TEST_F(LoopFixture, RunsUntilQuitAndMeasuresLag) {
  RunMainLoop(*engine);
  EXPECT_EQ(platform.presents, 3);
  EXPECT_EQ(engine->state.frameCount, 3);
  EXPECT_EQ(engine->state.lagFrames, 1);
}

TEST_F(LoopFixture, ClosedWindowEndsWithoutPresentingTheLastFrame) {
  platform.closeAtPass = 1;
  RunMainLoop(*engine);
  // The window's events come before the frame: the pass that finds it closed runs no frame.
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(platform.presents, 1);
  EXPECT_EQ(engine->state.frameCount, 1);
}

}  // namespace
}  // namespace tova
