// Frame pacing of the SDL backend, on a real (usually virtual) display but with a stand-in clock:
// time moves only when the backend sleeps, so each present's time is exact. A present on such a
// display returns at once, as a vertical sync that does not hold frames back would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace tova::platform {
namespace {

class SdlPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return NoDisplay();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    platform_ = MakeSdlPlatform(StandInClock{[this] { return nowUs_; }, [this](int64_t us) { nowUs_ += us; }});
    WindowSetup setup;
    setup.width = 320;
    setup.height = 240;
    setup.title = "pacing";
    if (!platform_->Init(setup)) return NoDisplay();
    const int hz = platform_->RefreshRateHz();
    periodUs_ = 1000000 / (hz > 0 ? hz : 60);
  }
  void TearDown() override {
    if (platform_) platform_->End();
  }
  void NoDisplay() {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) GTEST_FAIL() << "no display (CI=true: run under xvfb-run -a)";
    GTEST_SKIP() << "no display";
  }

  // A frame whose picture changed (as in a fade), presented; returns the clock after it.
  int64_t PresentChangedFrame() {
    shade_ = (shade_ + 37) & 0xFF;
    platform_->renderer().DrawBox(0, 0, 319, 239, Rgb{shade_, shade_, shade_}, true);
    platform_->Present();
    return nowUs_;
  }
  void PushButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 30;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  std::unique_ptr<Platform> platform_;
  int64_t nowUs_ = 5000000;
  int64_t periodUs_ = 0;
  uint8_t shade_ = 0;
};

TEST_F(SdlPacing, FramesComeOnePeriodApartFromTheFirst) {
  // A 1000 ms fade counted in frames lasts its time only if no frame comes early, least of all
  // the first ones after start.
  std::vector<int64_t> gaps;
  int64_t last = PresentChangedFrame();
  for (int i = 0; i < 60; ++i) {
    const int64_t now = PresentChangedFrame();
    gaps.push_back(now - last);
    last = now;
  }
  EXPECT_EQ(gaps, std::vector<int64_t>(60, periodUs_));
}

TEST_F(SdlPacing, APressStartsTheNextFrameAtOnceWithoutSpeedingUpTheFrames) {
  const int64_t start = PresentChangedFrame();
  EXPECT_EQ(PresentChangedFrame(), start + periodUs_);
  // A press waiting when the frame ends: the next frame starts at once, and has the click.
  PushButton(true);
  PushButton(false);
  EXPECT_EQ(PresentChangedFrame(), start + periodUs_);
  InputSnapshot input;
  platform_->ReadInput(input);
  EXPECT_NE(input.buttons & kMouseLeft, 0);
  // That frame took the next one's place: the frame after keeps its time, and a second press
  // while ahead of the schedule waits for it.
  PushButton(true);
  EXPECT_EQ(PresentChangedFrame(), start + 3 * periodUs_);
  platform_->ProcessMessages();  // the loop takes that press in before its next frame
  EXPECT_EQ(PresentChangedFrame(), start + 4 * periodUs_);
}

}  // namespace
}  // namespace tova::platform
