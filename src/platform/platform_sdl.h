// The SDL2 backend (the product), private to the platform layer; MakeSdlPlatform() makes it.
//
// The window shows the game-size back buffer scaled into its client area below the menu strip
// (window state), or over the whole display (full screen, maximised), with the game's aspect
// kept and black bars around it. Presenting uploads the back buffer to one streaming texture
// only when the renderer reports a change, and draws only when something on screen changed;
// otherwise it just waits for the next frame. The wait is the display's vertical sync when it
// really holds presents back, else a sleep to the display's refresh period.
#pragma once
#include <sys/types.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display_layout.h"
#include "platform/input_state.h"
#include "platform/menu_bar.h"
#include "platform/menu_bar_paint.h"
#include "platform/platform.h"

namespace tova::platform {

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(StandInClock clock);
  ~SdlPlatform() override;

  bool Init(const WindowSetup& setup) override;
  void End() override;
  Renderer& renderer() override { return *renderer_; }

  void SetWindowTitle(const std::string& sjisTitle) override;
  void SetWindowIcon(int width, int height, const uint8_t* bgra) override;
  void SetWindowScale(double scale) override;
  double WindowScale() const override { return scale_; }
  void SetResizePolicy(int windowSizing) override;
  void SetScreenMode(ScreenMode mode) override;
  ScreenMode GetScreenMode() const override { return mode_; }
  void SetFullScreenSize(int width, int height) override;
  bool IsActive() const override { return active_; }
  int LetterboxX() const override { return 0; }
  int LetterboxY() const override { return 0; }
  std::vector<std::string> TakeDroppedFiles() override;


  void ReadInput(InputSnapshot& out) override;
  void StartTextInput(int x, int y) override;
  void StopTextInput() override;
  int TakeWheel() override { return input_.TakeWheel(); }
  int ProcessMessages() override;
  void Present() override;

  int64_t NowMs() override { return NowUs() / 1000; }
  LocalTime Now() override;
  void SleepMs(int ms) override {
    SleepUs(static_cast<int64_t>(ms) * 1000);
    PullSilentClock();
  }

  int DesktopWidth() const override;
  int DesktopHeight() const override;
  int WorkAreaHeight() const override;
  int RefreshRateHz() const override;
  int PixelsPerInch() const override;
  std::vector<DisplayMode> DisplayModes() const override;

  void ShowMessageBox(const std::string& title, const std::string& text) override;
  void ShowMessageBoxUtf8(const std::string& title, const std::string& text) override;
  bool OpenWebAddress(const std::string& utf8Address) override;

  // platform_sdl_audio.cpp: the default output device, pulling the mixer from SDL's thread; when
  // no device opens (a broken driver name, no sound card), a silent clock in its place.
  bool OpenAudio() override;
  void CloseAudio() override;

 private:
  std::vector<pid_t> webCommands_;  // started by OpenWebAddress, collected once they end

  // platform_sdl_display.cpp
  bool EnsureVideo() const;
  int DisplayIndex() const;
  int64_t NowUs() const;
  void SleepUs(int64_t us) const;

  // platform_sdl_window.cpp
  bool EnterWindowState();
  bool EnterFullScreen();
  void EnterMaximised();
  // Sizes the window is about to take by our own doing, so that their size events are not
  // taken for the player's resizing.
  void ExpectClientSize(Point size);
  void ResizeWindowTo(Point size);
  void ApplyResizePolicy();
  // The strip shows in the window and in the maximised state, where its screen-mode item is the
  // visible way back to the window.
  bool MenuShown() const { return mode_ != ScreenMode::FullScreen; }
  Rect GameView() const;  // the game area in window points
  Point ClientSize() const;

  // platform_sdl_events.cpp
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleButton(const SDL_MouseButtonEvent& event, bool down);
  Point PointerInWindow() const;

  // platform_sdl_screenshot.cpp: F12 and Print Screen save the game screen as a PNG under the
  // pictures folder, with a short notice over the game for a few seconds.
  void TakeScreenshot();
  void ShowNotice(const std::string& utf8);
  void DrawNotice(const Rect& view);

  // platform_sdl_events.cpp: game controllers, through SDL's mapping.
  void HandlePadButton(int button, bool down);

  // platform_sdl_present.cpp
  void PaintMenu();
  void Draw();
  void Pace(bool presented);
  // Sleeps until untilUs, or less when the player presses a key or button (or closes the
  // window) meanwhile: that frame then starts at once. Events seen while waiting are handled.
  void WaitForFrame(int64_t untilUs);
  // Handles the queued events; true when one of them should start the next frame at once.
  bool TakeWakingEvents();

  mutable bool videoUp_ = false;
  bool ended_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Texture* gameTexture_ = nullptr;
  SDL_Texture* stripTexture_ = nullptr;
  SDL_Texture* dropDownTexture_ = nullptr;
  Point stripTextureSize_, dropDownTextureSize_;
  std::vector<uint8_t> paintBuffer_;

  std::unique_ptr<Renderer> renderer_;
  int gameWidth_ = 640, gameHeight_ = 480;
  std::string title_;
  double scale_ = 1.0;
  int windowSizing_ = 0;
  ScreenMode mode_ = ScreenMode::Window;
  int fullScreenWidth_ = 0, fullScreenHeight_ = 0;
  std::vector<Point> requestedSizes_;  // client sizes we asked for, to tell them from the player's

  bool active_ = true;
  bool closed_ = false;
  bool closeSeenThisPass_ = false;
  bool hidden_ = false;
  // Frames still to be drawn: 1 after a change of content, 2 after a change of size, because
  // some drivers take up a new window size only at the swap after the first frame drawn at it.
  int framesToDraw_ = 2;
  void Redraw(int frames) { framesToDraw_ = std::max(framesToDraw_, frames); }
  unsigned paintedMenuVersion_ = ~0u;

  MenuPainter painter_;
  InputState input_;
  Point pointer_;  // last pointer position in window points
  bool pointerInside_ = true;
  std::vector<std::string> dropped_;

  FramePacer pacer_;
  VsyncProbe vsyncProbe_;
  bool vsync_ = false;
  int64_t lastPresentUs_ = -1;
  bool sleptSincePresent_ = true;
  int64_t originUs_ = 0;
  StandInClock clock_;  // empty: the system's clock

  SDL_AudioDeviceID audioDevice_ = 0;
  // The device opens on a thread of its own while the game starts (a sound system that is
  // absent can take a tenth of a second to say so); the mixer runs meanwhile and is pulled from
  // the moment the device is there. FinishAudioOpening takes the outcome on the engine thread.
  enum class AudioOpening { kNone, kOpening, kOpened, kFailed };
  std::thread audioOpener_;
  std::atomic<AudioOpening> audioOpening_{AudioOpening::kNone};
  void FinishAudioOpening(bool wait);
  // Without a usable device the mixer is pulled on this thread by the real clock, its output
  // thrown away, so that sounds still end when their length has passed (PullSilentClock).
  bool silentClock_ = false;
  int64_t silentStartUs_ = 0;
  int64_t silentFrames_ = 0;
  std::vector<int16_t> silentBlock_;
  void PullSilentClock();
  bool OpenAudioDevice();

  SDL_Texture* noticeTexture_ = nullptr;
  Point noticeSize_;
  int64_t noticeUntilUs_ = 0;
  std::vector<SDL_GameController*> pads_;
  // Maximised: the work area's origin, and how many more times a window manager that moved the
  // window elsewhere is corrected.
  Point maximisedOrigin_;
  int maximisedCorrections_ = 0;
};

}  // namespace tova::platform
