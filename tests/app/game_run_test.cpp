/*
 * Runs RunGame end to end on a headless platform inside a temporary game folder, then checks the
 * window, icon, menu, screen state and stored settings it leaves behind. The GameFolder fixture
 * enters the folder in SetUp and leaves it in TearDown, WriteConfig lays down the configuration
 * and the two archives a start needs, and Run wires a new HeadlessPlatform and the settings store
 * into the engine before RunGame is given an observer that asks to quit at a frame count.
 * InitialScreenState is checked on its own.
 */
#include "app/game_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "app/engine.h"
#include "app/menu_texts.h"
#include "app/window_icon.h"
#include "archive/archive_writer.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/settings_store.h"
#include "support/script_source.h"
#include "support/frame_check.h"

namespace tova {
namespace {

// Menu items are found by their text; Enabled is false both for a missing item and for a greyed
// one.
bool Has(const platform::HeadlessPlatform& p, const char* text) { return p.menu().Find(text) != nullptr; }
bool Enabled(const platform::HeadlessPlatform& p, const char* text) {
  const platform::MenuItem* item = p.menu().Find(text);
  return item != nullptr && item->enabled;
}

// A game folder with a configuration file of a 1280 x 720 game titled "T".
struct GameFolder : ::testing::Test {
  test::TempFolder game;
  test::TempFolder settingsRoot;
  platform::SettingsStore settings{settingsRoot.path()};
  std::unique_ptr<platform::HeadlessPlatform> headless;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  // The working folder before SetUp, restored in TearDown so later tests are not left inside this
  // test's temporary folder.
  std::string oldFolder;

  void SetUp() override {
    char cwd[4096];
    // getcwd returns null when the path does not fit the buffer; the root folder is used then.
    oldFolder = getcwd(cwd, sizeof cwd) ? cwd : "/";
    ASSERT_EQ(chdir(game.path().c_str()), 0);
  }
  void TearDown() override { (void)chdir(oldFolder.c_str()); }

  void WriteConfig() {
    // A zero-filled 4096-byte image with only the name at 0, the title at 64 and the size preset
    // at 520 set; the name and title also become the settings key and section, which is why later
    // tests read Software\\G and T.
    std::vector<uint8_t> config(4096, 0);
    config[0] = 'G';
    config[64] = 'T';
    config[520] = 3;  // 1280 x 720
    ASSERT_TRUE(test::WriteBytes(game.File("_CONFIG.TVA"), config));
    WriteArchives();
  }

  // The two archives a start needs, with a "_start" that shows a plain colour.
  void WriteArchives() {
    std::vector<uint8_t> start = test::CompileSource("@BG S000,0\n");
    ASSERT_FALSE(start.empty());
    std::string error;
    // The script archive holds a single _START entry whose size matches the compiled bytes;
    // BuildArchive returns nothing and fills error when it fails.
    auto scripts = BuildArchive(ScriptArchiveLayout(), {{"_START", start.size(), 0, 0}}, {start}, &error);
    ASSERT_TRUE(scripts) << error;
    ASSERT_TRUE(test::WriteBytes(game.File("tv_scr.tva"), *scripts));
    auto pictures = BuildArchive(PictureArchiveLayout(), {}, {}, &error);
    ASSERT_TRUE(pictures) << error;
    ASSERT_TRUE(test::WriteBytes(game.File("tv_gra.tva"), *pictures));
  }

  // The message fonts are not needed here; building the glyph table would only cost time.
  void SkipFonts() {
    engine->startup.calls.prepareMessageFont = [](Engine&) {};
    engine->startup.calls.buildSmallFont = [](Engine&) {};
  }

  RunResult Run(int frames, platform::HeadlessOptions options = {}) {
    headless = std::make_unique<platform::HeadlessPlatform>(options);
    engine->platform = headless.get();
    engine->settings = &settings;
    SkipFonts();
    engine->state.desktopWidth = headless->DesktopWidth();
    engine->state.desktopHeight = headless->DesktopHeight();
    // The observer lambda captures nothing, so the frame limit reaches it through a static set
    // before each run.
    static int frameLimit;
    frameLimit = frames;
    RunObserver observer{[](Engine& e, void*) {
                           // Once frameCount reaches the limit a quit is requested, so Run(5)
                           // finishes with frameCount at 5.
                           if (e.state.frameCount >= frameLimit) e.state.quitRequested = 1;
                         },
                         nullptr};
    return RunGame(*engine, observer);
  }
};

TEST_F(GameFolder, MissingConfigurationOpensNoWindow) {
  EXPECT_EQ(Run(3), RunResult::ConfigMissing);
  // Without _CONFIG.TVA the run stops before the platform is initialised.
  EXPECT_FALSE(headless->window().initialised);
}

TEST_F(GameFolder, RunsTheLoopAndShutsDown) {
  WriteConfig();
  EXPECT_EQ(Run(5), RunResult::Finished);
  EXPECT_EQ(engine->state.frameCount, 5);
  EXPECT_TRUE(headless->window().initialised);
  EXPECT_TRUE(headless->window().ended);
  EXPECT_EQ(headless->window().width, 1280);
  EXPECT_EQ(headless->window().title, "T");
  EXPECT_EQ(engine->state.screenState, 0);
  EXPECT_EQ(headless->window().mode, platform::ScreenMode::Window);
}

TEST_F(GameFolder, WindowIconIsTheGamesOwnOrTheEngines) {
  WriteConfig();
  Run(1);
  const IconPicture engineIcon = DefaultWindowIcon(32);
  EXPECT_EQ(headless->window().iconWidth, 32);
  EXPECT_EQ(headless->window().icon, engineIcon.bgra);
  EXPECT_NE(engineIcon.bgra[(16 * 32 + 16) * 4 + 3], 0);  // drawn, not empty
  EXPECT_EQ(engineIcon.bgra[3], 0);                        // the rounded corner is transparent

  // The author's picture wins; a broken or oversized one leaves the engine's.
  struct Case {
    int width, height;
    bool valid;
    int expectedWidth;
  };
  // Each case writes a fresh kIconFile and gets a new Engine, so nothing from the previous case's
  // run carries over.
  for (const Case& c : {Case{48, 24, true, 48}, Case{600, 8, true, 32}, Case{16, 16, false, 32}}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 4, 200);
    std::vector<uint8_t> file = *platform::EncodePng(c.width, c.height, pixels.data(), true);
    if (!c.valid) file.resize(file.size() / 2);
    ASSERT_TRUE(test::WriteBytes(game.File(kIconFile), file));
    engine = std::make_unique<Engine>();
    Run(1);
    EXPECT_EQ(headless->window().iconWidth, c.expectedWidth) << c.width << "x" << c.height;
  }
}

TEST_F(GameFolder, WindowFitsALowWorkArea) {
  WriteConfig();
  platform::HeadlessOptions options;
  options.workAreaHeight = 768;
  Run(1, options);
  // The same scale is expected on the platform and in the engine state, so the two must be updated
  // together.
  EXPECT_DOUBLE_EQ(headless->window().scale, 768.0 / 784.0);
  EXPECT_DOUBLE_EQ(engine->state.windowScale, 768.0 / 784.0);
}

TEST_F(GameFolder, DesktopOfTheGameSizeStartsMaximisedWithoutMenu) {
  WriteConfig();
  platform::HeadlessOptions options;
  options.desktopWidth = 1280;
  options.desktopHeight = 1024;
  Run(1, options);
  // A desktop 1280 wide matches the game's width, so the start is maximised (screen state 2) and
  // the window menu lacks the exit item.
  EXPECT_EQ(engine->state.screenState, 2);
  EXPECT_FALSE(Has(*headless, menu_text::kExit));
  EXPECT_TRUE(Has(*headless, menu_text::kBackToWindow));  // the way back, visible
}

TEST_F(GameFolder, WindowedStartBuildsTheMenu) {
  WriteConfig();
  Run(1);
  EXPECT_TRUE(Has(*headless, menu_text::kExit));
  EXPECT_TRUE(Has(*headless, menu_text::kExitGame));
  EXPECT_FALSE(Has(*headless, menu_text::kStandardSize));
  EXPECT_FALSE(Enabled(*headless, menu_text::kSave));  // no game in play yet
}

TEST_F(GameFolder, QuittingFromFullScreenRemembersIt) {
  WriteConfig();
  // Any platform from an earlier run is dropped first; the engine is wired by hand here because
  // the observer must switch the screen state instead of counting frames.
  headless = nullptr;
  // Full screen is entered during play; quitting from it stores CFG_SCR = 1.
  platform::HeadlessOptions options;
  headless = std::make_unique<platform::HeadlessPlatform>(options);
  engine->platform = headless.get();
  engine->settings = &settings;
  SkipFonts();
  engine->state.desktopWidth = 1920;
  engine->state.desktopHeight = 1080;
  RunObserver observer{[](Engine& e, void*) {
                         e.state.screenState = 1;
                         e.state.quitRequested = 1;
                       },
                       nullptr};
  RunGame(*engine, observer);
  // CFG_SCR is written under the game's key and section, and the window mode afterwards shows full
  // screen was left before shutdown.
  EXPECT_EQ(settings.ReadInt("Software\\G", "T", "CFG_SCR", -1), 1);
  EXPECT_EQ(headless->window().mode, platform::ScreenMode::Window);
}

TEST_F(GameFolder, WindowedQuitLeavesTheStoredScreenState) {
  WriteConfig();
  Run(2);
  // -1 is the read default, so a windowed quit wrote no CFG_SCR at all.
  EXPECT_EQ(settings.ReadInt("Software\\G", "T", "CFG_SCR", -1), -1);
}

TEST_F(GameFolder, ClosingTheWindowEndsWithoutTheLastPresent) {
  WriteConfig();
  headless = std::make_unique<platform::HeadlessPlatform>();
  engine->platform = headless.get();
  engine->settings = &settings;
  SkipFonts();
  RunObserver observer{[](Engine& e, void*) {
                         // The close request arrives during frame 2; the loop stops there and
                         // shutdown still runs.
                         if (e.state.frameCount == 2) static_cast<platform::HeadlessPlatform*>(e.platform)->RequestClose();
                       },
                       nullptr};
  RunGame(*engine, observer);
  EXPECT_EQ(engine->state.frameCount, 2);
  EXPECT_TRUE(headless->window().ended);
}

TEST(InitialScreenState, MaximisedWhenTheDesktopMatchesOneSide) {
  // The first argument comes back unless the desktop (second, third) matches the game (fourth,
  // fifth) in width or height, which gives 2, as 1920 x 720 against 1280 x 720 does.
  EXPECT_EQ(InitialScreenState(0, 1280, 1024, 1280, 720), 2);
  EXPECT_EQ(InitialScreenState(1, 1920, 720, 1280, 720), 2);
  EXPECT_EQ(InitialScreenState(1, 1920, 1080, 1280, 720), 1);
  EXPECT_EQ(InitialScreenState(0, 1920, 1080, 1280, 720), 0);
}

}  // namespace
}  // namespace tova
