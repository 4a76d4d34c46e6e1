// The platform layer as the engine sees it: one window (or none, headless), the software
// renderer that draws into it, input snapshots, the clock, display facts, the window menu and
// message boxes. Two backends implement it: SDL2 (the product) and headless (tests, tools).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/menu_bar.h"
#include "platform/renderer.h"

namespace tova::platform {

// Mouse button bits, as the engine's input tables expect them.
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseMiddle = 4;

// One frame's view of the input devices.
struct InputSnapshot {
  int mouseX = 0;  // game-screen pixels: menu strip and letterbox excluded, window scale undone
  int mouseY = 0;
  int buttons = 0;      // kMouse* bits held now
  uint8_t keys[256]{};  // indexed by DirectInput key code; nonzero = held
};

// Screen states, as stored in the "CFG_SCR" value.
enum class ScreenMode { Window = 0, FullScreen = 1, Maximised = 2 };

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
};

struct DisplayMode {
  int width = 0, height = 0, refreshHz = 0;
};

// What the engine fixes before the window opens.
struct WindowSetup {
  int width = 640;      // game screen size in pixels
  int height = 480;
  std::string title;    // Shift-JIS
  int windowSizing = 0; // 0 free resize, 1 fixed size, 2 enlarge only
  double scale = 1.0;   // window enlargement rate
  // Presents through the graphics driver with vertical sync. Off, the finished frame goes to the
  // window through the window system's shared memory: no driver stack is loaded (tens of MB less
  // resident), and the loop paces itself to the refresh with a sleep.
  bool acceleratedPresent = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Library start and end. Init opens the window (or the headless surface) of setup's size.
  virtual bool Init(const WindowSetup& setup) = 0;
  virtual void End() = 0;
  virtual Renderer& renderer() = 0;

  // Window.
  virtual void SetWindowTitle(const std::string& sjisTitle) = 0;
  // The window's icon: B, G, R, A pixels, pitch = width * 4.
  virtual void SetWindowIcon(int /*width*/, int /*height*/, const uint8_t* /*bgra*/) {}
  virtual void SetWindowScale(double scale) = 0;  // enlargement rate, same for x and y
  virtual double WindowScale() const = 0;         // as the player last left it
  virtual void SetResizePolicy(int windowSizing) = 0;
  // A switch that fails (the display refuses the mode) leaves the window state; GetScreenMode
  // tells the state actually reached.
  virtual void SetScreenMode(ScreenMode mode) = 0;
  virtual ScreenMode GetScreenMode() const = 0;
  // The display mode the next switch to full screen uses ("FS_X" x "FS_Y"); 0 x 0, the start
  // value, keeps the desktop's own mode. A size the display does not offer makes the switch fail.
  virtual void SetFullScreenSize(int width, int height) { (void)width, (void)height; }
  virtual bool IsActive() const = 0;
  // Offsets of the game screen inside the back buffer, in game pixels. The back buffer is always
  // exactly the game screen: the layer itself scales it into the window or display and fills the
  // bars around it, and mouse positions arrive with the bars already excluded. Both backends
  // therefore report 0 in every mode, so the engine's draw origin and mouse offset stay 0.
  virtual int LetterboxX() const = 0;
  virtual int LetterboxY() const = 0;
  // Paths dropped on the window since the last call (UTF-8 file system paths).
  virtual std::vector<std::string> TakeDroppedFiles() = 0;

  // Window menu bar, drawn in a strip above the game area while windowed. Items are named by
  // their (Shift-JIS) text; parent "" adds a top-level entry, otherwise a drop-down item. Every
  // backend keeps its items in the one menu bar of the platform and shows it (or lets a test
  // choose from it); the calls are virtual only so that a test double can watch them.
  virtual void MenuAddItem(const std::string& parent, const std::string& text) { menu_.Add(parent, text); }
  virtual void MenuDeleteItem(const std::string& text) { menu_.Remove(text); }
  virtual void MenuEnableItem(const std::string& text, bool enabled) { menu_.Enable(text, enabled); }
  // True once per choice of the item by the player.
  virtual bool MenuTakeChosen(const std::string& text) { return menu_.TakeChosen(text); }
  // Removes every item (the menu becomes empty).
  virtual void MenuClear() { menu_.Clear(); }
  MenuBar& menu() { return menu_; }
  const MenuBar& menu() const { return menu_; }

  // Input. ReadInput fills the snapshot; TakeWheel returns the notches turned since the last
  // call (positive = away from the player) and clears them.
  virtual void ReadInput(InputSnapshot& out) = 0;
  virtual int TakeWheel() = 0;

  // Text input for name entry, through the input method. StartTextInput opens it with the
  // field's place on the game screen (where the input method shows its candidates); committed
  // text collects until TakeTypedText (UTF-8); TextComposition is what is being composed now.
  virtual void StartTextInput(int x, int y) { (void)x, (void)y, textInput_ = true; }
  virtual void StopTextInput() { textInput_ = false, typed_.clear(), composition_.clear(); }
  bool TextInputActive() const { return textInput_; }
  std::string TakeTypedText() { return std::exchange(typed_, {}); }
  const std::string& TextComposition() const { return composition_; }

  // The window's close button: counted until taken, so that the game decides what a close
  // means (asking before quitting during play). A second close while the first is not yet
  // answered counts again.
  int TakeCloseRequests() { return std::exchange(closeRequests_, 0); }

  // Handles window-system events. -1 when the window is gone or the library is ending (or a stop
  // signal came); a click on the close button is a close request instead.
  virtual int ProcessMessages() = 0;
  // Shows the back buffer and paces the loop to the display refresh.
  virtual void Present() = 0;

  // Time. NowMs is monotonic; headless advances it virtually.
  virtual int64_t NowMs() = 0;
  virtual LocalTime Now() = 0;
  virtual void SleepMs(int ms) = 0;

  // Display facts.
  virtual int DesktopWidth() const = 0;
  virtual int DesktopHeight() const = 0;
  virtual int WorkAreaHeight() const = 0;
  virtual int RefreshRateHz() const = 0;
  virtual int PixelsPerInch() const = 0;
  virtual std::vector<DisplayMode> DisplayModes() const = 0;
  // Shift-JIS names of the installed faces that cover Japanese (InstalledJapaneseFonts); the
  // headless backend may be given a fixed list instead.
  virtual std::vector<std::string> InstalledFonts() const;

  // Hands a web address (UTF-8, already checked to be http: or https:) to the desktop's handler
  // without waiting for it. False when that could not be started. Headless records it.
  virtual bool OpenWebAddress(const std::string& utf8Address) {
    (void)utf8Address;
    return false;
  }

  // A modal message box (standard error when headless). Texts are Shift-JIS.
  virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;
  // The same with UTF-8 texts, for messages that carry file names.
  virtual void ShowMessageBoxUtf8(const std::string& title, const std::string& text);

  // Sound. Every backend mixes its sound handles and stream buffers in one mixer; OpenAudio
  // connects it to the output (the SDL audio device, or when none opens a silent clock that
  // consumes samples as real time passes; the headless sink that consumes them as virtual time
  // passes). False: no output, and sounds never advance. CloseAudio disconnects.
  virtual bool OpenAudio() { return false; }
  virtual void CloseAudio() {}
  AudioMixer& audio() { return mixer_; }

 protected:
  void AddTypedText(const std::string& utf8) {
    if (textInput_) typed_ += utf8;
  }
  void SetComposition(const std::string& utf8) { composition_ = textInput_ ? utf8 : std::string(); }
  void AddCloseRequest() { ++closeRequests_; }

 private:
  AudioMixer mixer_;
  MenuBar menu_;
  bool textInput_ = false;
  std::string typed_, composition_;
  int closeRequests_ = 0;
};

// The product backend: an SDL2 window.
std::unique_ptr<Platform> MakeSdlPlatform();

// A clock for the SDL backend in place of the system's: microseconds now, and a sleep. Everything
// the backend times (the engine's clock, the frame pacing) then goes through it, so a test sees
// exactly when each frame is presented.
struct StandInClock {
  std::function<int64_t()> nowUs;
  std::function<void(int64_t)> sleepUs;
};
std::unique_ptr<Platform> MakeSdlPlatform(StandInClock standIn);

}  // namespace tova::platform
