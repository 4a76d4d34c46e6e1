// The engine on the real SDL backend: a still scene of the demo played for some frames in a
// window (under xvfb-run -a), the window's pixels read back and compared, whole, with the same
// frame of a headless run. Skipped when no display can be opened, except under CI=true.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/engine.h"
#include "app/game_run.h"
#include "app/load_settings.h"
#include "app/menu_texts.h"
#include "platform/display_layout.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "support/frame_check.h"
#include "support/patched_demo.h"

namespace tova::test {
namespace {

// A scene that stands still once drawn: a background, a character and the objects of the
// demo's meadow, a line of message text, then a long sleep.
constexpr const char* kStill = "@BG BG_MEADOW,0\n@SPR #A_1\n夏の光が川面にきらきらと揺れて\n@SLEEP 30000\n";
// The frames are compared this many frames after the sleep began: the click-wait icon animates
// by frames from there, while the frame the typed line ends on follows the real clock.
constexpr int kFramesIntoSleep = 100;

struct Capture {
  Picture picture;
  SDL_Window* window = nullptr;
  int frame = -1;  // the frame to read, once the sleep has begun
};

// Sets the frame to read when the story first waits.
void NoteSleepStart(const Engine& engine, Capture& capture) {
  if (capture.frame < 0 && engine.state.waitState != kWaitNone) {
    capture.frame = engine.state.frameCount - 1 + kFramesIntoSleep;
  }
}

Picture Opaque(Picture picture) {
  for (size_t i = 3; i < picture.bgra.size(); i += 4) picture.bgra[i] = 255;
  return picture;
}

// After each present of the SDL run: the window's game area at the capture frame, then the end.
void ReadWindow(Engine& engine, void* context) {
  Capture& capture = *static_cast<Capture*>(context);
  const int frame = engine.state.frameCount - 1;
  NoteSleepStart(engine, capture);
  if (frame == capture.frame) {
    for (Uint32 id = 1; id < 1000 && capture.window == nullptr; ++id) capture.window = SDL_GetWindowFromID(id);
    SDL_Renderer* renderer = capture.window != nullptr ? SDL_GetRenderer(capture.window) : nullptr;
    Picture& out = capture.picture;
    out.width = engine.state.screenWidth;
    out.height = engine.state.screenHeight;
    out.bgra.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    SDL_Rect game{engine.state.letterboxX, platform::kMenuStripHeight + engine.state.letterboxY, out.width, out.height};
    // ARGB8888 lies in memory as B, G, R, A on this little-endian machine.
    if (renderer == nullptr ||
        SDL_RenderReadPixels(renderer, &game, SDL_PIXELFORMAT_ARGB8888, out.bgra.data(), out.width * 4) != 0) {
      out = Picture{};
    }
  }
  if (capture.frame >= 0 && frame >= capture.frame + 2) engine.state.quitRequested = 1;
}

// The same game in a run of its own; the engine's desktop is made wider than the game screen,
// so that it opens in a window (a desktop of the game's own width would maximise it).
void PlayIn(const std::string& folder, platform::Platform& platform, const RunObserver& observer) {
  TempFolder settingsFolder;
  platform::SettingsStore settings(settingsFolder.File("settings"));
  const std::string cwd = platform::CurrentDirectory();
  ASSERT_TRUE(platform::ChangeDirectory(folder));
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, platform, settings, nullptr);
  engine->state.desktopWidth = 1920;
  engine->state.desktopHeight = 1080;
  RunObserver kept = observer;
  kept.keepFolder = true;
  EXPECT_EQ(RunGame(*engine, kept), RunResult::Finished);
  EXPECT_TRUE(platform::ChangeDirectory(cwd));
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}
bool DisplayOpen() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

TEST(SdlEngine, AFrameInTheWindowMatchesTheHeadlessFrame) {
  if (!DisplayOpen()) {
    if (InCi()) GTEST_FAIL() << "no display (CI=true: the display tests must run, under xvfb-run -a)";
    GTEST_SKIP() << "no display";
  }
  PatchedDemo game{{"_START", kStill}};
  ASSERT_TRUE(game.ok());

  Picture headlessFrame;
  {
    platform::HeadlessPlatform headless;
    Capture sleep;
    headless.SetFrameObserver([&](int frame, const uint8_t* bgra, int width, int height) {
      if (frame != sleep.frame) return;
      headlessFrame.width = width;
      headlessFrame.height = height;
      headlessFrame.bgra.assign(bgra, bgra + static_cast<size_t>(width) * height * 4);
    });
    PlayIn(game.path(), headless, RunObserver{[](Engine& e, void* context) {
                                                Capture& capture = *static_cast<Capture*>(context);
                                                NoteSleepStart(e, capture);
                                                if (capture.frame >= 0 && e.state.frameCount > capture.frame + 2) {
                                                  e.state.quitRequested = 1;
                                                }
                                              },
                                              &sleep});
  }
  ASSERT_FALSE(headlessFrame.bgra.empty());
  // The scene is there: the frame is far from one flat colour.
  size_t differing = 0;
  for (size_t i = 0; i < headlessFrame.bgra.size(); i += 4) differing += headlessFrame.bgra[i + 1] != headlessFrame.bgra[1];
  ASSERT_GT(differing, headlessFrame.bgra.size() / 8);

  // The first run marked the line as read in the game's global save: the second would draw it in
  // the read-text colour.
  std::filesystem::remove_all(game.path() + "/save");
  // SDL's own software renderer, and no sound device: the same on every machine.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Capture capture;
  {
    std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
    PlayIn(game.path(), *sdl, RunObserver{ReadWindow, &capture});
  }
  ASSERT_FALSE(capture.picture.bgra.empty()) << "the window's pixels could not be read: " << SDL_GetError();
  EXPECT_TRUE(FramesEqual("sdl-engine-frame", Opaque(capture.picture), Opaque(headlessFrame)));
}

// Voiced pages with waits on the voice and on an effect, music, and auto mode turned on with the A
// key, on the real backend with a sound driver that does not exist: the sounds run on a silent
// clock, so every wait ends and the pages turn to the script's end (V12 = 99) as they would with
// sound.
constexpr const char* kVoiced =
    "!S1=1\n!V12=0\n@BG BG_MEADOW,0\n@MUSIC 1\n"
    ">$0\n@CV V_A001\n「こんにちは」\n@UNTIL CV\n!V12=1\n"
    "@SE SE_CHIME\n@UNTIL SE\n!V12=2\n"
    ">$1\n@CV V_B001\n「雨か」\n!V12=3\n"
    "@CV V_A002\n@UNTIL CV\n!V12=99\n@SLEEP 30000\n";

struct AutoRun {
  int step = -1;
};

// Presses A, at the first page's click wait, until auto mode is on. The tests share one display,
// so another test's window may hold the focus (an inactive window takes no keys): the window is
// given the focus before each press, and the press is repeated until it takes. The press waits for
// the click wait because auto mode switched on between the end of a typed line and its page wait
// has no countdown for that page (the countdown is loaded when the line ends or, for a wait
// already begun, when auto mode comes on): on a loaded machine the line may end in any frame.
void PressAThenWatch(Engine& engine, void* context) {
  const int frame = engine.state.frameCount - 1;
  const bool atClickWait = engine.state.waitState == kWaitPage || engine.state.waitState == kWaitLine;
  if (frame >= 5 && atClickWait && engine.state.autoMode == 0 && frame % 5 == 0) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    SDL_Event event{};
    if (window != nullptr) {
      SDL_SetWindowInputFocus(window);
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = SDL_GetWindowID(window);
      event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&event);
    }
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_A;
    event.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
  }
  static_cast<AutoRun*>(context)->step = engine.vars.v[12];
  if (engine.vars.v[12] == 99 || frame > 60 * 60) engine.state.quitRequested = 1;
}

TEST(SdlEngine, WithASoundDriverThatDoesNotExistVoicedPagesStillTurn) {
  if (!DisplayOpen()) {
    if (InCi()) GTEST_FAIL() << "no display (CI=true: the display tests must run, under xvfb-run -a)";
    GTEST_SKIP() << "no display";
  }
  PatchedDemo game{{"_START", kVoiced}};
  ASSERT_TRUE(game.ok());
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AutoRun run;
  {
    std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
    PlayIn(game.path(), *sdl, RunObserver{PressAThenWatch, &run});
  }
  if (previous != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(run.step, 99) << "the story stopped at step " << run.step;
}

// A reader who clicks as soon as each line shows, in the real window: the click is pushed in the
// frame the line shows, or one or two frames later, by turns. Every click must move the
// story on; a lost one stalls it, as no further click comes.
constexpr const char* kFastLines =
    "!S1=1\n!V20=0\n[ATONCE]一行目\n!V20=1\n[ATONCE]二行目\n!V20=2\n[ATONCE]三行目\n!V20=3\n"
    "[ATONCE]四行目\n!V20=4\n[ATONCE]五行目\n!V20=5\n[ATONCE]六行目\n!V20=6\n@SLEEP 30000\n";
constexpr int kFastLineCount = 6;

struct FastReader {
  int clicks = 0;
  int clickFrame = -1;  // the frame to push the next click in
  int lastStep = -1;
  int step = 0;
};

void ClickAsSoonAsALineShows(Engine& engine, void* context) {
  FastReader& reader = *static_cast<FastReader*>(context);
  const int frame = engine.state.frameCount - 1;
  const int step = engine.vars.v[20];
  const bool waiting = engine.state.waitState == kWaitPage || engine.state.waitState == kWaitLine;
  // A line shows in the frame its predecessor's wait ends (V20 steps on), before the script has
  // reached the new line's wait; the first line is clicked once its wait has begun.
  if (step != reader.lastStep && step < kFastLineCount && (step > 0 || waiting) && reader.clickFrame < 0) {
    reader.lastStep = step;
    reader.clickFrame = frame + reader.clicks % 3;
  }
  if (frame == reader.clickFrame) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    if (window != nullptr) {
      SDL_Event event{};
      event.type = SDL_MOUSEBUTTONDOWN;
      event.button.windowID = SDL_GetWindowID(window);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = SDL_PRESSED;
      event.button.clicks = 1;
      event.button.x = engine.state.letterboxX + 640;
      event.button.y = platform::kMenuStripHeight + engine.state.letterboxY + 360;
      SDL_PushEvent(&event);
      event.type = SDL_MOUSEBUTTONUP;
      event.button.state = SDL_RELEASED;
      SDL_PushEvent(&event);
    }
    ++reader.clicks;
    reader.clickFrame = -1;
  }
  reader.step = step;
  if (step == kFastLineCount || frame > 600) engine.state.quitRequested = 1;
}

TEST(SdlEngine, AReaderWhoClicksAsSoonAsEachLineShowsNeverStalls) {
  if (!DisplayOpen()) {
    if (InCi()) GTEST_FAIL() << "no display (CI=true: the display tests must run, under xvfb-run -a)";
    GTEST_SKIP() << "no display";
  }
  PatchedDemo game{{"_START", kFastLines}};
  ASSERT_TRUE(game.ok());
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  FastReader reader;
  {
    std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
    PlayIn(game.path(), *sdl, RunObserver{ClickAsSoonAsALineShows, &reader});
  }
  EXPECT_EQ(reader.step, kFastLineCount) << "stalled after " << reader.clicks << " clicks";
  EXPECT_EQ(reader.clicks, kFastLineCount);
}

// The player's full screen at a display mode the display does not have: the game opens in the
// window with its whole menu, and the stored mode says window.
struct FallBack {
  int screenState = -1;
  bool menu = false;
  int stored = -1;
};

TEST(SdlEngine, AFullScreenRefusedAtStartFallsBackToTheWindowWithItsMenu) {
  if (!DisplayOpen()) {
    if (InCi()) GTEST_FAIL() << "no display (CI=true: the display tests must run, under xvfb-run -a)";
    GTEST_SKIP() << "no display";
  }
  PatchedDemo game{{"_START", "@BG BG_MEADOW,0\n@SLEEP 30000\n"}};
  ASSERT_TRUE(game.ok());
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  FallBack seen;
  RunObserver observer;
  observer.context = &seen;
  observer.afterSettings = [](Engine& engine, void*) {
    engine.state.screenState = 1;  // as stored by a full-screen exit
    engine.config.fsX = 123;       // no display offers this mode
    engine.config.fsY = 45;
    return true;
  };
  observer.afterPresent = [](Engine& engine, void* context) {
    if (engine.state.frameCount < 5) return;
    FallBack& seen = *static_cast<FallBack*>(context);
    seen.screenState = engine.state.screenState;
    const platform::MenuBar& menu = engine.platform->menu();
    seen.menu = menu.Find(menu_text::kSettings) != nullptr && menu.Find(menu_text::kMaximise) != nullptr;
    seen.stored = ReadRegistryInt(engine, "CFG_SCR", -1);
    engine.state.quitRequested = 1;
  };
  {
    std::unique_ptr<platform::Platform> sdl = platform::MakeSdlPlatform();
    PlayIn(game.path(), *sdl, observer);
  }
  EXPECT_EQ(seen.screenState, 0);
  EXPECT_TRUE(seen.menu);
  EXPECT_EQ(seen.stored, 0);
}

}  // namespace
}  // namespace tova::test
