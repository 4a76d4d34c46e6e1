// The SDL backend on a real (usually virtual) display. Skipped when no display can be opened,
// except under CI=true, where a missing display fails the run instead of hiding these tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/frame_check.h"

#include "app/engine.h"
#include "app/input.h"
#include "app/menu_items.h"
#include "app/menu_texts.h"
#include "app/window_menu.h"
#include "app/startup.h"
#include "platform/display_layout.h"
#include "platform/png.h"
#include "platform/keymap.h"
#include "platform/platform.h"

// Sanitizer builds: system libraries keep some allocations until exit on purpose (the D-Bus
// connection SDL opens, fontconfig's configuration); those are not this code's leaks.
extern "C" const char* __lsan_default_suppressions() { 
  return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libX11.so\n";
}

namespace tova::platform {
namespace {

const std::string kExit = "\x8F\x49\x97\xB9";                     // 終了
const std::string kExitGame = "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9";  // ゲーム終了

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// Skips the test, or fails it under CI=true; either way the test body does not run.
void NoDisplay(const std::string& why) {
  if (InCi()) GTEST_FAIL() << why << " (CI=true: the display tests must run, under xvfb-run -a)";
  GTEST_SKIP() << why;
}

class SdlSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      return NoDisplay("no display");
    }
    // SDL's own software renderer: the same on every machine, and free of driver threads.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // One video reference held for the whole run keeps the display libraries loaded until exit,
    // so that what they keep at exit can be told apart from this code's allocations.
    static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoHeld) return NoDisplay(std::string("the display could not be opened: ") + SDL_GetError());
    platform_ = MakeSdlPlatform();
    WindowSetup setup;
    setup.width = 320;
    setup.height = 240;
    setup.title = "\x83\x65\x83\x58\x83\x67";
    if (!platform_->Init(setup)) return NoDisplay(std::string("the display could not be opened: ") + SDL_GetError());
    for (Uint32 id = 1; id < 1000; ++id) {  // the newest window is this test's
      if (SDL_GetWindowFromID(id) != nullptr) window_ = SDL_GetWindowFromID(id);
    }
    Settle();
  }
  void TearDown() override {
    if (platform_) platform_->End();
  }

  // Lets the window system catch up with what was asked of it.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      platform_->ProcessMessages();
      platform_->SleepMs(10);
    }
  }
  Uint32 WindowId() { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }
  // A pixel of the window as last presented, as 0xAARRGGBB (0 when it cannot be read).
  Uint32 PresentedPixel(int x, int y) {
    SDL_Renderer* renderer = window_ != nullptr ? SDL_GetRenderer(window_) : nullptr;
    Uint32 pixel = 0;
    SDL_Rect at{x, y, 1, 1};
    if (renderer == nullptr || SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
    return pixel;
  }
  void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    platform_->ProcessMessages();
  }
  // Moves the real pointer too: a leave event the window system sends late would otherwise make
  // the backend ask the desktop where the pointer is and find it elsewhere. Then waits until the
  // window system has reported the move: its reports come in order, so one sent earlier (the
  // pointer entering the new window where an earlier test left it) can no longer arrive after
  // the event the test pushes next and take its place.
  void Warp(int x, int y) {
    if (window_ == nullptr) return;
    SDL_WarpMouseInWindow(window_, x, y);
    for (int i = 0; i < 200; ++i) {
      platform_->ProcessMessages();
      int atX = 0, atY = 0;
      SDL_GetMouseState(&atX, &atY);
      if (SDL_GetMouseFocus() == window_ && atX == x && atY == y) return;
      SDL_Delay(5);
    }
  }
  void Motion(int x, int y) {
    Warp(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  void Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    Warp(x, y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  void WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = which;
    Push(e);
  }

  std::unique_ptr<Platform> platform_;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlSmoke, OpensPresentsAndMapsPointerAndKeys) {
  ASSERT_NE(window_, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240 + kMenuStripHeight);
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "テスト");
  EXPECT_GT(platform_->DesktopWidth(), 0);
  EXPECT_GT(platform_->RefreshRateHz(), 0);
  EXPECT_FALSE(platform_->DisplayModes().empty());

  Renderer& r = platform_->renderer();
  r.DrawBox(10, 10, 100, 100, Rgb{255, 0, 0}, true);
  platform_->Present();
  platform_->Present();  // nothing changed: only paced
  // What reached the window: the box, below the menu strip; black around it.
  EXPECT_EQ(PresentedPixel(50, kMenuStripHeight + 50), 0xFFFF0000u);
  EXPECT_EQ(PresentedPixel(200, kMenuStripHeight + 200), 0xFF000000u);

  Motion(10, kMenuStripHeight + 30);
  InputSnapshot in;
  platform_->ReadInput(in);
  EXPECT_EQ(in.mouseX, 10);
  EXPECT_EQ(in.mouseY, 30);
  Motion(10, 5);  // over the strip: above the game screen
  platform_->ReadInput(in);
  EXPECT_EQ(in.mouseY, 5 - kMenuStripHeight);

  Button(50, 100, true, SDL_BUTTON_RIGHT);
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, kMouseRight);
  Button(50, 100, false, SDL_BUTTON_RIGHT);
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, 0);

  Key(SDL_SCANCODE_RCTRL, true);
  Key(SDL_SCANCODE_KP_ENTER, true);
  platform_->ReadInput(in);
  EXPECT_NE(in.keys[kKeyRightControl], 0);
  EXPECT_NE(in.keys[kKeyNumpadEnter], 0);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // switching away releases everything
  EXPECT_FALSE(platform_->IsActive());
  platform_->ReadInput(in);
  EXPECT_EQ(in.keys[kKeyRightControl], 0);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(platform_->IsActive());

  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.windowID = WindowId();
  drop.drop.file = SDL_strdup("/tmp/s01.txt");
  Push(drop);
  EXPECT_EQ(platform_->TakeDroppedFiles(), std::vector<std::string>{"/tmp/s01.txt"});

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = WindowId();
  wheel.wheel.y = -2;
  Push(wheel);
  EXPECT_EQ(platform_->TakeWheel(), -2);

  // A quit from the window system is a close request the game answers, not the end.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(platform_->ProcessMessages(), 0);
  EXPECT_EQ(platform_->TakeCloseRequests(), 1);
}

TEST_F(SdlSmoke, MenuStripTakesClicksAndChoosesItems) {
  platform_->MenuAddItem("", kExit);
  platform_->MenuAddItem(kExit, kExitGame);
  platform_->Present();  // paints the strip with the font
  Button(5, 5, true);    // opens the drop-down
  Button(5, 5, false);
  platform_->Present();  // paints the drop-down
  InputSnapshot in;
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, 0);  // the game never saw the press
  Button(12, kMenuStripHeight + 8, true);  // first row of the drop-down
  Button(12, kMenuStripHeight + 8, false);
  EXPECT_TRUE(platform_->MenuTakeChosen(kExitGame));
  EXPECT_FALSE(platform_->MenuTakeChosen(kExitGame));
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, 0);
}

TEST_F(SdlSmoke, MaximisedLetterboxesAndWindowScaleResizes) {
  platform_->SetWindowScale(2.0);
  Settle();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480 + kMenuStripHeight);
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 2.0);
  Motion(639, 499);
  InputSnapshot in;
  platform_->ReadInput(in);
  EXPECT_EQ(in.mouseX, 319);
  EXPECT_EQ(in.mouseY, 239);

  platform_->SetScreenMode(ScreenMode::Maximised);
  Settle();
  EXPECT_EQ(platform_->GetScreenMode(), ScreenMode::Maximised);
  EXPECT_EQ(platform_->LetterboxX(), 0);
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect work{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &work), 0);
  EXPECT_EQ(w, work.w);  // the work area, from its origin
  EXPECT_EQ(h, work.h);
  int x = -1, y = -1;
  SDL_GetWindowPosition(window_, &x, &y);
  EXPECT_EQ(x, work.x);
  EXPECT_EQ(y, work.y);
  // The menu strip stays on top: its screen-mode item is the way back to the window.
  Rect view = FitGameArea(Rect{0, kMenuStripHeight, w, h - kMenuStripHeight}, 320, 240);
  Motion(view.x, view.y);
  platform_->ReadInput(in);
  EXPECT_EQ(in.mouseX, 0);
  EXPECT_EQ(in.mouseY, 0);
  platform_->Present();

  platform_->SetScreenMode(ScreenMode::Window);
  Settle();
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 640);  // back at the rate the window had
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 2.0);
}

TEST_F(SdlSmoke, PlayerResizeChangesTheRateAndFullScreenFallsBackWhenRefused) {
  SDL_SetWindowSize(window_, 800, 600 + kMenuStripHeight);  // as if the player dragged the frame
  Settle();
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 2.5);
  platform_->SetWindowScale(1.0);  // the engine snaps it back
  Settle();
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 1.0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 320);

  platform_->SetFullScreenSize(123, 45);  // no display offers this mode
  platform_->SetScreenMode(ScreenMode::FullScreen);
  EXPECT_EQ(platform_->GetScreenMode(), ScreenMode::Window);
  platform_->SetFullScreenSize(0, 0);  // the desktop's own mode
  platform_->SetScreenMode(ScreenMode::FullScreen);
  Settle();
  EXPECT_EQ(platform_->GetScreenMode(), ScreenMode::FullScreen);
  platform_->Present();
  platform_->SetScreenMode(ScreenMode::Window);
  Settle();
  EXPECT_EQ(platform_->GetScreenMode(), ScreenMode::Window);
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(h, 240 + kMenuStripHeight);
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 1.0);  // the full-screen size was not the player's

  // Straight back and forth, the size events arriving only afterwards.
  platform_->SetScreenMode(ScreenMode::FullScreen);
  platform_->SetScreenMode(ScreenMode::Window);
  Settle();
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 1.0);
  platform_->SetScreenMode(ScreenMode::Maximised);
  platform_->SetScreenMode(ScreenMode::Window);
  Settle();
  EXPECT_DOUBLE_EQ(platform_->WindowScale(), 1.0);
}

// F12 (and Print Screen) write the game screen, exactly as drawn, under the pictures folder.
TEST_F(SdlSmoke, ScreenshotKeyWritesThePictureOfTheFrame) {
  test::TempFolder pictures;
  setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  Renderer& r = platform_->renderer();
  r.DrawBox(0, 0, 320, 240, Rgb{20, 40, 60}, true);
  r.DrawBox(30, 20, 90, 70, Rgb{250, 200, 10}, true);
  platform_->Present();
  Key(SDL_SCANCODE_F12, true);
  Key(SDL_SCANCODE_F12, false);
  Key(SDL_SCANCODE_PRINTSCREEN, true);
  unsetenv("XDG_PICTURES_DIR");

  std::vector<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(pictures.path() + "/tova")) {
    shots.push_back(entry.path().string());
  }
  ASSERT_EQ(shots.size(), 2u);  // the second key did not overwrite the first picture
  std::optional<PngPicture> shot = ReadPngFile(shots[0]);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 320);
  ASSERT_EQ(shot->height, 240);
  const uint8_t* frame = r.BackBufferPixels();
  size_t differing = 0;
  for (size_t i = 0; i < shot->bgra.size(); i += 4) {
    differing += shot->bgra[i] != frame[i] || shot->bgra[i + 1] != frame[i + 1] || shot->bgra[i + 2] != frame[i + 2];
  }
  EXPECT_EQ(differing, 0u);
  InputSnapshot in;
  platform_->ReadInput(in);
  EXPECT_EQ(in.keys[kKeyF12], 0);  // the platform's key, not the game's
  platform_->Present();  // with the notice on top
}

// A game controller through SDL's mapping: A clicks, B right-clicks, the d-pad is the arrows,
// the shoulders hold Ctrl and press A.
TEST_F(SdlSmoke, ControllerButtonsActAsClicksAndKeys) {
  auto pad = [&](Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  };
  InputSnapshot in;
  pad(SDL_CONTROLLER_BUTTON_A, true);
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, kMouseLeft);
  pad(SDL_CONTROLLER_BUTTON_A, false);
  pad(SDL_CONTROLLER_BUTTON_B, true);
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, kMouseRight);
  pad(SDL_CONTROLLER_BUTTON_B, false);
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  platform_->ReadInput(in);
  EXPECT_EQ(in.buttons, 0);
  EXPECT_NE(in.keys[kKeyDown], 0);
  EXPECT_NE(in.keys[kKeyLeftControl], 0);
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  platform_->ReadInput(in);
  EXPECT_EQ(in.keys[kKeyDown], 0);
  EXPECT_EQ(in.keys[kKeyLeftControl], 0);
}

// The engine on the real window: what a player does with the keyboard and the close button.
class SdlGame : public SdlSmoke {
 protected:
  void SetUp() override {
    SdlSmoke::SetUp();
    if (IsSkipped() || HasFailure()) return;
    engine_ = std::make_unique<Engine>();
    engine_->platform = platform_.get();
    engine_->state.screenWidth = 320;
    engine_->state.screenHeight = 240;
    engine_->state.gameMode = kModeStory;
    PlayContext(*engine_) = 1;
  }
  // Events queued as the window system would, without handing them to the platform yet.
  void Queue(Uint32 type, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) {
      e.window.windowID = WindowId();
      e.window.event = windowEvent;
    } else {
      e.key.windowID = WindowId();
      e.key.keysym.scancode = scancode;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // One frame's input as the main loop runs it: the poll, then the window's messages.
  void Frame() {
    PollInput(*engine_);
    platform_->ProcessMessages();
  }
  std::unique_ptr<Engine> engine_;
};

// Shift held as the game starts reaches the start-up check, before the main loop's first pass.
TEST_F(SdlGame, ShiftHeldAtStartIsSeen) {
  EXPECT_FALSE(ShiftHeldAtStart(*engine_));
  Queue(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT);
  EXPECT_TRUE(ShiftHeldAtStart(*engine_));
}

TEST_F(SdlGame, CloseButtonAsksDuringPlayThenQuits) {
  Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_CLOSE);
  Queue(SDL_QUIT);  // the window system's quit that follows the last window's close
  EXPECT_EQ(platform_->ProcessMessages(), 0);
  Frame();
  EXPECT_EQ(engine_->state.dialogActive, kPanelExit);
  EXPECT_EQ(engine_->state.quitRequested, 0);
  Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_CLOSE);
  platform_->ProcessMessages();
  Frame();
  EXPECT_EQ(engine_->state.quitRequested, 1);
}

TEST_F(SdlGame, AltEnterGoesFullScreenAndBack) {
  for (ScreenMode expected : {ScreenMode::FullScreen, ScreenMode::Window}) {
    // Another program's window (a game started by another test) may hold the display's focus.
    Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_FOCUS_GAINED);
    Queue(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    Queue(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    platform_->ProcessMessages();
    Frame();
    Settle();
    EXPECT_EQ(platform_->GetScreenMode(), expected);
    EXPECT_EQ(engine_->state.screenState, static_cast<int>(expected));
    Queue(SDL_KEYUP, SDL_SCANCODE_RETURN);
    Queue(SDL_KEYUP, SDL_SCANCODE_LALT);
    platform_->ProcessMessages();
    Frame();
    engine_->state.frameCount += kClickGuardFrames;  // keys act again once the switch's guard is over
  }
}

// What reaches the story's screen: every key it is offered.
class KeyLog : public Screen {
 public:
  const char* Name() const override { return "key log"; }
  bool Key(Engine&, int key) override {
    keys.push_back(key);
    return true;
  }
  std::vector<int> keys;
};

TEST_F(SdlGame, AnOpenSystemScreenKeepsTheMenuGreyedThroughEveryModeChange) {
  BuildMenuBar(*engine_);
  engine_->state.systemScreen = kScreenConfig;
  UpdateMenuItems(*engine_, 3);
  struct Step {
    SDL_Scancode key;
    ScreenMode reached;
  };
  // Full screen, maximised from there, the window, full screen and the window again.
  const Step steps[] = {{SDL_SCANCODE_F11, ScreenMode::FullScreen}, {SDL_SCANCODE_W, ScreenMode::Maximised},
                        {SDL_SCANCODE_W, ScreenMode::Window},       {SDL_SCANCODE_F11, ScreenMode::FullScreen},
                        {SDL_SCANCODE_F11, ScreenMode::Window}};
  for (const Step& step : steps) {
    Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_FOCUS_GAINED);
    Queue(SDL_KEYDOWN, step.key);
    platform_->ProcessMessages();
    Frame();
    Settle();
    Queue(SDL_KEYUP, step.key);
    platform_->ProcessMessages();
    Frame();
    engine_->state.frameCount += kClickGuardFrames;  // keys act again once the switch's guard is over
    ASSERT_EQ(engine_->state.screenState, static_cast<int>(step.reached));
    // Maximised, the strip holds the way back to the window.
    const bool backToWindow = platform_->menu().Find(menu_text::kBackToWindow) != nullptr;
    EXPECT_EQ(backToWindow, step.reached == ScreenMode::Maximised);
  }
  for (const char* item : {menu_text::kSave, menu_text::kLoad, menu_text::kSettings, menu_text::kExit,
                           menu_text::kBackToTitle}) {
    const MenuItem* shown = platform_->menu().Find(item);
    ASSERT_NE(shown, nullptr) << item;
    EXPECT_FALSE(shown->enabled) << item;
  }
  // Once the screen has closed, the items come back.
  engine_->state.systemScreen = kScreenNone;
  UpdateMenuItems(*engine_, 0);
  EXPECT_TRUE(platform_->menu().Find(menu_text::kSettings)->enabled);
}

// Alt+Enter under a window manager: the switch takes the focus away and gives it back; the keys
// are let go, and the window system presses again, a frame later, the Enter still held after
// Alt was let go. Neither that Enter nor any key pressed with Alt reaches the story.
TEST_F(SdlGame, NoKeyWithAltHeldReachesTheStoryNorTheEnterOfAltEnter) {
  auto log = std::make_unique<KeyLog>();
  KeyLog& story = *log;
  engine_->screens.modes[kModeStory] = std::move(log);
  Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_FOCUS_GAINED);
  Queue(SDL_KEYDOWN, SDL_SCANCODE_LALT);
  platform_->ProcessMessages();
  Frame();
  for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE}) {
    Queue(SDL_KEYDOWN, key);
    platform_->ProcessMessages();
    Frame();
    Queue(SDL_KEYUP, key);
    platform_->ProcessMessages();
    Frame();
  }
  EXPECT_TRUE(story.keys.empty());

  Queue(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  platform_->ProcessMessages();
  Frame();
  ASSERT_EQ(engine_->state.screenState, 1);
  Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_FOCUS_LOST);
  Queue(SDL_KEYUP, SDL_SCANCODE_RETURN);
  Queue(SDL_KEYUP, SDL_SCANCODE_LALT);
  Queue(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, SDL_WINDOWEVENT_FOCUS_GAINED);
  platform_->ProcessMessages();
  Frame();
  Queue(SDL_KEYDOWN, SDL_SCANCODE_RETURN);  // pressed again by the window system
  for (int i = 0; i < 3; ++i) {
    platform_->ProcessMessages();
    Frame();
  }
  Queue(SDL_KEYUP, SDL_SCANCODE_RETURN);
  platform_->ProcessMessages();
  Frame();
  Settle();
  EXPECT_TRUE(story.keys.empty());
  EXPECT_EQ(engine_->state.screenState, 1);

  // Without Alt a key reaches the story, once the guard after the switch is over.
  for (int i = 0; i < kClickGuardFrames; ++i) {
    ++engine_->state.frameCount;
    Frame();
  }
  Queue(SDL_KEYDOWN, SDL_SCANCODE_A);
  platform_->ProcessMessages();
  Frame();
  EXPECT_EQ(story.keys, std::vector<int>{kKeyA});
  Queue(SDL_KEYUP, SDL_SCANCODE_A);
  platform_->ProcessMessages();
  Frame();
  platform_->SetScreenMode(ScreenMode::Window);
  Settle();
}

}  // namespace
}  // namespace tova::platform
