// A platform double for dispatcher tests: a clock the test sets and advances, counters for the
// loop's calls, and nothing else.
#pragma once
#include "platform/platform.h"

namespace tova::test {

// Most methods do nothing or return a fixed value; the clock, the pass and present counters, the
// window scale and the screen mode are the state a test sets or reads back.
class FakePlatform : public platform::Platform {
 public:
  int64_t nowMs = 0;
  int64_t stepPerRead = 0;  // added to the clock after every NowMs() read
  int presents = 0;
  int messagePasses = 0;
  // With the default -1 the pass count, which starts at 0 and only grows, never matches, so the
  // window is never closed.
  int closeAtPass = -1;  // ProcessMessages returns -1 on this pass (0-based)
  int desktopWidth = 1920, desktopHeight = 1080, workAreaHeight = 1040;

  bool Init(const platform::WindowSetup&) override { return true; }
  void End() override {}
  platform::Renderer& renderer() override { return renderer_; }
  void SetWindowTitle(const std::string&) override {}
  void SetWindowScale(double scale) override { scale_ = scale; }
  double WindowScale() const override { return scale_; }
  void SetResizePolicy(int) override {}
  void SetScreenMode(platform::ScreenMode mode) override { mode_ = mode; }
  platform::ScreenMode GetScreenMode() const override { return mode_; }
  bool IsActive() const override { return true; }
  int LetterboxX() const override { return 0; }
  int LetterboxY() const override { return 0; }
  std::vector<std::string> TakeDroppedFiles() override { return {}; }
  void MenuAddItem(const std::string&, const std::string&) override {}
  void MenuDeleteItem(const std::string&) override {}
  void MenuEnableItem(const std::string&, bool) override {}
  bool MenuTakeChosen(const std::string&) override { return false; }
  void ReadInput(platform::InputSnapshot&) override {}
  int TakeWheel() override { return 0; }
  // The counter is compared before it is incremented, so closeAtPass = 2 closes on the third call.
  int ProcessMessages() override { return messagePasses++ == closeAtPass ? -1 : 0; }
  void Present() override { presents += 1; }
  // The value is returned before the step is added, so with nowMs = 0 and stepPerRead = 5
  // successive reads give 0, 5, 10 and each read sees time pass.
  int64_t NowMs() override {
    int64_t now = nowMs;
    nowMs += stepPerRead;
    return now;
  }
  platform::LocalTime Now() override { return {}; }
  // Sleeping only advances the fake clock, so a frame wait costs no real time.
  void SleepMs(int ms) override { nowMs += ms; }
  int DesktopWidth() const override { return desktopWidth; }
  int DesktopHeight() const override { return desktopHeight; }
  int WorkAreaHeight() const override { return workAreaHeight; }
  int RefreshRateHz() const override { return 60; }
  int PixelsPerInch() const override { return 96; }
  std::vector<platform::DisplayMode> DisplayModes() const override { return {}; }
  void ShowMessageBox(const std::string&, const std::string&) override {}

 private:
  // A fixed 64 x 48 renderer handed out by renderer(); no test changes its size.
  platform::Renderer renderer_{64, 48};
  double scale_ = 1.0;
  platform::ScreenMode mode_ = platform::ScreenMode::Window;
};

}  // namespace tova::test
