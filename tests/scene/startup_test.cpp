// The start-up sequence and the new-game values.
#include "app/new_game.h"
#include "app/startup.h"
#include "archive/load_picture.h"
#include "archive/archive_writer.h"
#include "platform/files.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "scene_fixture.h"
#include "support/script_source.h"
#include "support/frame_check.h"

namespace tova::test {
namespace {

TEST(NewGame, PositionsForNarrowAndWideScreens) {
  struct Case {
    int width, s70, s71, s84;
  };
  // S70 is half the screen width in every case; S71 and S84 are the values the new game lays out
  // for that width.
  const Case cases[] = {{800, 400, 250, 700}, {1280, 640, 440, 1140}, {640, 320, 120, 820}};
  for (const Case& c : cases) {
    HeadlessEngine run;
    ASSERT_TRUE(run.Start(c.width, 480));
    Engine* engine = &run.engine();
    NewGameInit(*engine);
    EXPECT_EQ(engine->vars.s[70], c.s70) << c.width;
    EXPECT_EQ(engine->vars.s[71], c.s71) << c.width;
    EXPECT_EQ(engine->vars.s[84], c.s84) << c.width;
  }
}

TEST(NewGame, ConfiguredValuesColoursAndClearing) {
  HeadlessEngine run;
  ASSERT_TRUE(run.Start(1280, 720));
  Engine* engine = &run.engine();
  GameConfig& config = engine->config;
  // Position mode 2 takes the configured positions (0, 10, ... 140), which is why S84 reads 140
  // below, the 15th of them.
  config.positionMode = 2;
  for (int i = 0; i < 15; ++i) config.positions[i] = 10 * i;
  config.textColours[0] = 0;  // colour 0 of 0 selects the built-in set even with others set
  config.textColours[1] = 0xFF123456;
  config.windowPosition = {40, 500};
  config.namePlateOffset = {8, -30};
  config.namesChanged = 1;
  config.configScreen.groupSwitch[1] = 53 + 53000;  // S53 receives G87
  engine->vars.g[87] = 3;
  engine->vars.v[5] = 9;
  engine->vars.s[500] = 9;
  engine->vars.b[25000] = 9;  // global: kept
  engine->vars.strings[9] = "TITLE";
  NewGameInit(*engine);
  EXPECT_EQ(engine->vars.s[84], 140);
  // These three are the built-in colours, chosen because colour 0 is 0 even though colour 1 is
  // set.
  EXPECT_EQ(static_cast<uint32_t>(engine->vars.s[30]), 0xFFFFFFFFu);
  EXPECT_EQ(static_cast<uint32_t>(engine->vars.s[31]), 0xFFC0C0C0u);
  EXPECT_EQ(static_cast<uint32_t>(engine->vars.s[33]), 0xFFFFFF00u);
  EXPECT_EQ(engine->vars.s[184], 40);
  EXPECT_EQ(engine->vars.s[185], 500);
  EXPECT_EQ(engine->vars.s[195], -30);
  EXPECT_EQ(engine->vars.s[6], 1);
  EXPECT_EQ(engine->vars.s[7], 1);
  EXPECT_EQ(engine->vars.s[16], 60);
  EXPECT_EQ(engine->vars.s[53], 3);
  // Local variables, S variables and strings are cleared by a new game, while B25000 is not.
  EXPECT_EQ(engine->vars.v[5], 0);
  EXPECT_EQ(engine->vars.s[500], 0);
  EXPECT_EQ(engine->vars.b[25000], 9);
  EXPECT_TRUE(engine->vars.strings[9].empty());
  // Own colours when colour 0 is set.
  config.textColours[0] = 0xFF010203;
  NewGameInit(*engine);
  EXPECT_EQ(static_cast<uint32_t>(engine->vars.s[31]), 0xFF123456u);
}

TEST(NewGame, TextSpeedFromTheSettings) {
  HeadlessEngine run;
  ASSERT_TRUE(run.Start(640, 480));
  Engine* engine = &run.engine();
  // With no settings, the speed is 2, and G61 forces 0. Once the slider rectangle 81 exists, G58
  // maps as the cases show: up to 51 gives 1, 52 gives 2, 200 gives 4, and 208 or more gives 0.
  EXPECT_EQ(TextSpeedFromSettings(*engine), 2);
  engine->vars.g[61] = 1;
  EXPECT_EQ(TextSpeedFromSettings(*engine), 0);
  engine->config.configScreen.rects[81] = {10, 10, 100, 20};  // the speed slider exists
  struct Case {
    int g58, speed;
  };
  for (const Case& c : {Case{0, 1}, Case{51, 1}, Case{52, 2}, Case{200, 4}, Case{208, 0}, Case{255, 0}}) {
    engine->vars.g[58] = c.g58;
    EXPECT_EQ(TextSpeedFromSettings(*engine), c.speed) << c.g58;
  }
}

// A game folder with the two archives the start needs.
class StartupTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The start looks for the archives by bare file names, so the working directory is moved into
    // the temporary folder and restored in TearDown before the base class tears down.
    previous_ = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(folder_.path()));
    engine().config.windowTitle = "demo";
    // The font steps are replaced with no-ops so the start does not depend on real fonts.
    engine().startup.calls.prepareMessageFont = [](Engine&) {};
    engine().startup.calls.buildSmallFont = [](Engine&) {};
  }
  void TearDown() override {
    platform::ChangeDirectory(previous_);
    SceneTest::TearDown();
  }

  std::vector<uint8_t> Compile(const std::string& source) { return CompileSource(source); }

  // Writes tv_scr.tva, with _START only when asked and always _SPRSET and _BGSET, and an empty
  // tv_gra.tva.
  void WriteArchives(bool withStart) {
    std::vector<ArchiveEntryInfo> infos;
    std::vector<std::vector<uint8_t>> files;
    auto add = [&](const std::string& name, std::vector<uint8_t> bytes) {
      // The size is taken here, before the next line moves the bytes away.
      infos.push_back({name, bytes.size(), 0, 0});
      files.push_back(std::move(bytes));
    };
    if (withStart) add("_START", Compile("@BG S000,0\n"));
    add("_SPRSET", Compile("#RULE_SPR2\nPREFIX:A_,CHR_A_\n{\nBODY:X,BODY\nFACE:1,F1,10,20\n}\n"));
    add("_BGSET", Compile("#RULE_BG2\n#PARK\nBG_PARK\nBGP_TREE,1,2\n"));
    std::string error;
    auto scripts = BuildArchive(ScriptArchiveLayout(), infos, files, &error);
    ASSERT_TRUE(scripts) << error;
    ASSERT_TRUE(WriteBytes(folder_.File("tv_scr.tva"), *scripts));
    auto pictures = BuildArchive(PictureArchiveLayout(), {}, {}, &error);
    ASSERT_TRUE(pictures) << error;
    ASSERT_TRUE(WriteBytes(folder_.File("tv_gra.tva"), *pictures));
  }

  TempFolder folder_;
  std::string previous_;
};

// With no archive at all, the engine quits with one message box. The box first gives
// kStartFilesMissing, then a line per archive with its path and reason. The save folder is still
// created.
TEST_F(StartupTest, MissingArchivesEndTheEngineWithAMessage) {
  RunStartup(engine());
  EXPECT_EQ(engine().state.quitRequested, 1);
  auto* headless = static_cast<platform::HeadlessPlatform*>(engine().platform);
  ASSERT_EQ(headless->messageBoxes().size(), 1u);
  const std::string text = platform::SjisToUtf8(headless->messageBoxes()[0].second);
  EXPECT_EQ(text.rfind(std::string(kStartFilesMissing) + "\ntv_scr.tva: ", 0), 0u) << text;
  EXPECT_NE(text.find("/tv_scr.tva: the file is missing"), std::string::npos) << text;
  EXPECT_TRUE(engine().startup.failed);
  EXPECT_TRUE(platform::IsDirectory(folder_.File("save")));
}

// The archives exist but hold no _START, and the message names the script in lower case.
TEST_F(StartupTest, MissingStartScriptEndsTheEngine) {
  WriteArchives(false);
  RunStartup(engine());
  EXPECT_EQ(engine().state.quitRequested, 1);
  auto* headless = static_cast<platform::HeadlessPlatform*>(engine().platform);
  ASSERT_EQ(headless->messageBoxes().size(), 1u);
  const std::string text = platform::SjisToUtf8(headless->messageBoxes()[0].second);
  EXPECT_EQ(text.rfind(kStartFilesMissing, 0), 0u) << text;
  EXPECT_NE(text.find("/tv_scr.tva: it holds no script \"_start\""), std::string::npos) << text;
  EXPECT_TRUE(engine().startup.failed);
}

TEST_F(StartupTest, EitherShiftKeyEscapesFullScreen) {
  for (uint8_t key : {platform::kKeyLeftShift, platform::kKeyRightShift}) {
    // A fresh engine and settings store are made on each pass so the two keys do not share state.
    Start(kWidth, kHeight);
    engine().config.windowTitle = "demo";
    TempFolder settingsRoot;
    platform::SettingsStore store(settingsRoot.path());
    engine().settings = &store;
    engine().config.registryKey = "Software\\Test";
    engine().config.registrySection = "Demo";
    // Screen state 1 is full screen, and the held shift key at start is what releases it.
    engine().state.screenState = 1;
    auto* headless = static_cast<platform::HeadlessPlatform*>(engine().platform);
    platform::InputEvent press;
    press.frame = 0;
    press.kind = platform::InputEventKind::KeyDown;
    press.key = key;
    headless->ApplyEvent(press);
    WriteArchives(true);
    RunStartup(engine());
    EXPECT_EQ(engine().state.quitRequested, 1);
    EXPECT_EQ(engine().state.screenState, 0);
    // The default 7 would come back if nothing had been written, so 0 proves the setting was
    // saved.
    EXPECT_EQ(store.ReadInt("Software\\Test", "Demo", "CFG_SCR", 7), 0);
    ASSERT_EQ(headless->messageBoxes().size(), 1u);
    EXPECT_EQ(platform::SjisToUtf8(headless->messageBoxes()[0].second), kFullScreenReleased);
    EXPECT_FALSE(engine().startup.failed);  // the player asked for it: not a failure
  }
}

TEST_F(StartupTest, FullStartLoadsScriptsDefinitionsAndNewGame) {
  WriteArchives(true);
  engine().state.screenWidth = 800;
  RunStartup(engine());
  EXPECT_EQ(engine().state.quitRequested, 0);
  EXPECT_EQ(engine().state.gameMode, kModeStory);
  EXPECT_EQ(engine().script.slots[0].name, "_START");
  // Width 800 gives S71 250, as in the new-game case above, so the start runs NewGameInit.
  EXPECT_EQ(engine().vars.s[71], 250);
  // The PREFIX line turns body X into "#A_X1" with the lines for its body and face.
  EXPECT_EQ(engine().definitions.characters.lines,
            (std::vector<std::string>{"#A_X1", "CHR_A_BODY", "CHR_A_F1,10,20"}));
  EXPECT_EQ(engine().definitions.backgrounds.names, std::vector<std::string>{"#PARK"});
  // Both defined names count as existing pictures even though the picture archive is empty. The
  // background name is matched in lower case, while the undefined "#A_X2" does not exist.
  EXPECT_TRUE(PictureExists(engine().archives, "#park"));
  EXPECT_TRUE(PictureExists(engine().archives, "#A_X1"));
  EXPECT_FALSE(PictureExists(engine().archives, "#A_X2"));
  EXPECT_FALSE(engine().archives.tempFolder.empty());
}

}  // namespace
}  // namespace tova::test
