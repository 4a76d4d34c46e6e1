// The headless backend, for tests, tools and CI: the same renderer without a window or device.
//
// Time is virtual. Frame n (counted from 0, the frame before the first Present) starts at
// n * 1000000 / refreshHz microseconds; within a frame every NowMs() call moves the clock on by
// a fixed step (10 microseconds by default) and SleepMs(ms) by ms, so a loop that waits for the
// clock always ends, and the clock never runs backwards. Input comes from scripted events (see
// input_events.h), applied when the frame they name begins: at Init for frame 0, otherwise at the
// Present that ends the previous frame. Window calls are recorded for tests to read, menu items
// can be chosen by tests, message boxes go to standard error. Nothing depends on the real clock,
// so the same input and the same game give the same frames, bit for bit.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_events.h"
#include "platform/input_state.h"
#include "platform/menu_bar.h"
#include "platform/platform.h"

namespace tova::platform {

struct HeadlessOptions {
  int desktopWidth = 1920;
  int desktopHeight = 1080;
  int workAreaHeight = 1040;
  int refreshHz = 60;
  int pixelsPerInch = 96;
  std::vector<DisplayMode> displayModes{{640, 480, 60}, {800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}};
  // The local date and time at frame 0 (weekday is worked out from the date).
  LocalTime startTime{2001, 4, 1, 12, 0, 0, 0};
  int64_t stepUs = 10;  // clock advance per NowMs() call within a frame
  // 0: the sound sink consumes exactly up to the clock. N: it pulls whole blocks of N frames,
  // each as soon as the clock reaches its start, as a sound device does.
  int audioBlockFrames = 0;
  // The installed fonts as the engine sees them (Shift-JIS names); unset, the machine's own.
  std::optional<std::vector<std::string>> fonts;
};

// What the engine asked of the window, as the test sees it.
struct HeadlessWindow {
  bool initialised = false;
  bool ended = false;
  int width = 0, height = 0;  // game screen
  std::string title;           // Shift-JIS
  int iconWidth = 0, iconHeight = 0;
  std::vector<uint8_t> icon;   // B, G, R, A
  double scale = 1.0;
  int windowSizing = 0;
  ScreenMode mode = ScreenMode::Window;
  int fullScreenWidth = 0, fullScreenHeight = 0;
  bool active = true;
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options = {});
  ~HeadlessPlatform() override;

  // Scripted input (sorted by frame, as ParseInputEvents gives it). Events of frames that have
  // already begun are applied at once.
  void SetInputEvents(std::vector<InputEvent> events);
  // Applies one event now.
  void ApplyEvent(const InputEvent& event);

  // The frame being built now: 0 until the first Present.
  int frame() const { return frame_; }
  // Writes the picture presented at the end of that frame to a PNG file (RGB).
  void CaptureFrameTo(int frame, const std::string& path);
  // Called with every presented frame's back buffer (B,G,R,A, pitch width * 4).
  using FrameObserver = std::function<void(int frame, const uint8_t* bgra, int width, int height)>;
  void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }
  // The back buffer as it stands, as PNG bytes (RGB).
  std::optional<std::vector<uint8_t>> EncodeBackBuffer();
  // Captures that could not be written, as "frame N: path".
  const std::vector<std::string>& failedCaptures() const { return failedCaptures_; }

  const HeadlessWindow& window() const { return window_; }
  void SetActive(bool active) { window_.active = active; }
  // The player closes the window: ProcessMessages returns -1 from now on.
  void RequestClose() { closeRequested_ = true; }
  // The player drags the window frame to a new enlargement rate.
  void PlayerResize(double scale) { window_.scale = scale; }

  // The player picks a menu item (Shift-JIS); false when it is not in the shown menu or greyed.
  bool ChooseMenuItem(const std::string& sjisText);

  const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return messageBoxes_; }
  // The web addresses the game asked to open (UTF-8), in order; none is opened.
  const std::vector<std::string>& webAddresses() const { return webAddresses_; }
  // Scripted events that could not act (a menu item that was missing or greyed), one line each.
  const std::vector<std::string>& eventNotes() const { return eventNotes_; }

  // Platform.
  bool Init(const WindowSetup& setup) override;
  void End() override;
  Renderer& renderer() override { return *renderer_; }
  void SetWindowTitle(const std::string& sjisTitle) override { window_.title = sjisTitle; }
  void SetWindowIcon(int width, int height, const uint8_t* bgra) override;
  void SetWindowScale(double scale) override { window_.scale = scale; }
  double WindowScale() const override { return window_.scale; }
  void SetResizePolicy(int windowSizing) override { window_.windowSizing = windowSizing; }
  void SetScreenMode(ScreenMode mode) override;
  ScreenMode GetScreenMode() const override { return window_.mode; }
  void SetFullScreenSize(int width, int height) override;
  bool IsActive() const override { return window_.active; }
  int LetterboxX() const override { return 0; }
  int LetterboxY() const override { return 0; }
  std::vector<std::string> TakeDroppedFiles() override;
  void ReadInput(InputSnapshot& out) override { input_.Read(out); }
  int TakeWheel() override { return input_.TakeWheel(); }
  int ProcessMessages() override { return (closeRequested_ || window_.ended) ? -1 : 0; }
  void Present() override;
  int64_t NowMs() override;
  LocalTime Now() override;
  void SleepMs(int ms) override;
  int DesktopWidth() const override { return options_.desktopWidth; }
  int DesktopHeight() const override { return options_.desktopHeight; }
  int WorkAreaHeight() const override { return options_.workAreaHeight; }
  int RefreshRateHz() const override { return options_.refreshHz; }
  int PixelsPerInch() const override { return options_.pixelsPerInch; }
  std::vector<DisplayMode> DisplayModes() const override { return options_.displayModes; }
  std::vector<std::string> InstalledFonts() const override {
    return options_.fonts ? *options_.fonts : Platform::InstalledFonts();
  }
  void ShowMessageBox(const std::string& title, const std::string& text) override;
  bool OpenWebAddress(const std::string& utf8Address) override {
    webAddresses_.push_back(utf8Address);
    return true;
  }

  // Sound: the open sink pulls the mixer up to the virtual clock whenever it moves on (at each
  // Present and SleepMs), at 44.1 kHz, so sounds end as they would on a device.
  bool OpenAudio() override;
  void CloseAudio() override { audioOpen_ = false; }
  bool audioOpen() const { return audioOpen_; }
  // Sees every block of mixed output (interleaved stereo) and the number of frames before it.
  using AudioObserver = std::function<void(int64_t firstFrame, const int16_t* samples, int frames)>;
  void SetAudioObserver(AudioObserver observer) { audioObserver_ = std::move(observer); }

 private:
  void PullAudio();
  int64_t FrameStartUs(int frame) const;
  void BeginFrame();

  HeadlessOptions options_;
  HeadlessWindow window_;
  std::unique_ptr<Renderer> renderer_;
  InputState input_;
  std::vector<std::string> dropped_;

  std::vector<InputEvent> events_;
  size_t nextEvent_ = 0;
  std::vector<std::string> eventNotes_;

  int frame_ = 0;
  int64_t offsetUs_ = 0;  // time spent inside the current frame
  int64_t lastUs_ = 0;    // last time handed out, so the clock never goes back
  bool closeRequested_ = false;

  std::map<int, std::vector<std::string>> captures_;
  std::vector<std::string> failedCaptures_;
  FrameObserver observer_;
  std::vector<std::pair<std::string, std::string>> messageBoxes_;
  std::vector<std::string> webAddresses_;

  bool audioOpen_ = false;
  int64_t audioFrames_ = 0;  // output frames the sink has consumed
  std::vector<int16_t> audioBlock_;
  AudioObserver audioObserver_;
};

}  // namespace tova::platform
