// Click maps: reading a map's section from the "_MAP" texts, opening one from a compiled "_MAP",
// hovering and choosing its regions, the fades after the pointer leaves, and what stays on screen
// after the choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "text/choice_fixture.h"
#include "archive/load_script_image.h"
#include "platform/files.h"
#include "platform/line_log.h"
#include "scene/compose.h"
#include "support/script_source.h"
#include "text/click_map_file.h"

namespace tova::test {
namespace {

constexpr uint8_t kAllVisible[kMaxChoices] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

TEST(ClickMapSectionTest, ReadsPicturesAndTheRegionsOfVisibleCases) {
  const std::vector<std::string> texts = {
      "#RULE_MAP_OLD", ":OTHER",  "GRA:X,Y",           "*,1,1,2,2",
      ":TOWN",         "GRA:BASE,HOVER,KEEP,7",          "*,10,20,110,120",
      "0,200,20,300,120,5,6",     "-,400,20,500,120",  "0,600,20,700,120,9",
      ":NEXT",         "*,1,2,3,4"};
  const uint8_t visible[kMaxChoices] = {1, 0, 1, 1};  // case 1 hidden by its condition
  const ClickMapSection s = ReadClickMapSection(texts, "TOWN", visible);
  ASSERT_TRUE(s.found);
  EXPECT_TRUE(s.oldRule);
  EXPECT_EQ(s.basePicture, "BASE");
  EXPECT_EQ(s.hoverPicture, "HOVER");
  EXPECT_EQ(s.thirdPicture, "KEEP");
  EXPECT_TRUE(s.loadThird);
  ASSERT_EQ(s.regionCount, 3);  // case lines 0, 2, 3; the section ends at ":NEXT"
  const RegionLine& a = s.regions[0];
  EXPECT_EQ(a.fade, RegionFade::kSlow);
  EXPECT_EQ((std::vector<int>{a.x1, a.y1, a.x2, a.y2, a.sx, a.sy}), (std::vector<int>{10, 20, 110, 120, 10, 20}));
  EXPECT_EQ(s.regions[1].fade, RegionFade::kKeep);
  EXPECT_EQ((std::vector<int>{s.regions[1].x1, s.regions[1].sx, s.regions[1].sy}), (std::vector<int>{400, 400, 20}));
  EXPECT_EQ(s.regions[2].fade, RegionFade::kInstant);
  EXPECT_EQ((std::vector<int>{s.regions[2].sx, s.regions[2].sy}), (std::vector<int>{9, 20}));
}

TEST(ClickMapSectionTest, ThirdPictureOnlyForANameOrZero) {
  struct Case {
    const char* gra;
    bool load;
  };
  const Case cases[] = {{"GRA:B,H", false}, {"GRA:B,H,PIC", true}, {"GRA:B,H,0", true},
                        {"GRA:B,H,5", false}, {"GRA:B,H,,3", false}, {"GRA:B,H,PIC,9", true}};
  for (const Case& c : cases) {
    const ClickMapSection s = ReadClickMapSection({"#RULE_MAP_OLD", ":M", c.gra}, "M", kAllVisible);
    EXPECT_EQ(s.loadThird, c.load) << c.gra;
  }
}

TEST(ClickMapSectionTest, WithoutTheOldRuleOnlyPicturesAreRead) {
  const ClickMapSection s = ReadClickMapSection({"#RULE_ETC", ":M", "GRA:B,H", "*,0,0,640,480"}, "M", kAllVisible);
  ASSERT_TRUE(s.found);
  EXPECT_FALSE(s.oldRule);
  EXPECT_EQ(s.basePicture, "B");
  EXPECT_EQ(s.regionCount, 0);
}

TEST(ClickMapSectionTest, RegionsStopAtTheCaseLimit) {
  std::vector<std::string> texts = {"#RULE_MAP_OLD", ":M"};
  for (int i = 0; i < 30; ++i) texts.push_back("*," + std::to_string(i) + ",0,1,1");
  const ClickMapSection s = ReadClickMapSection(texts, "M", kAllVisible);
  EXPECT_EQ(s.regionCount, kMaxChoices);
  EXPECT_EQ(s.regions[kMaxChoices - 1].x1, kMaxChoices - 1);
}

// Every file of the malformed folder holds "_MAP" texts, one a line, without a usable "TOWN"
// section: the reader finds none.
TEST(ClickMapSectionTest, MalformedFilesHaveNoSection) {
  const std::filesystem::path folder = std::filesystem::path(TOVA_SOURCE_DIR) / "tests/data/malformed/click_map";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(entry.path().string());
    ASSERT_TRUE(bytes.has_value()) << entry.path();
    std::vector<std::string> texts(1);
    for (uint8_t b : *bytes) {
      if (b == '\n') texts.emplace_back();
      else texts.back().push_back(static_cast<char>(b));
    }
    EXPECT_FALSE(ReadClickMapSection(texts, "TOWN", kAllVisible).found) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Compiled scripts held in memory, served to LoadScript.
std::map<std::string, std::vector<uint8_t>>& Scripts() {
  static std::map<std::string, std::vector<uint8_t>> scripts;
  return scripts;
}

std::optional<ScriptImage> FetchScript(Engine&, const std::string& name) {
  auto found = Scripts().find(name);
  if (found == Scripts().end()) return std::nullopt;
  ScriptImage image;
  image.bytes = found->second;
  image.length = found->second.size();
  image.bytes.resize(image.length + 256);
  return image;
}

struct ClickMapTest : ChoiceFixture {
  void SetUp() override {
    ChoiceFixture::SetUp();
    Scripts().clear();
    engine->script.calls.fetchScript = FetchScript;
    engine->state.gameMode = kModeStory;
    TestPictures()["MAP_BASE"] = SolidPicture(640, 480, 0, 0, 0);        // black
    TestPictures()["MAP_HI"] = SolidPicture(640, 480, 255, 255, 255);    // white
    // A 640 x 480 screen, two regions side by side; the second fades at once.
    AddMap(
        "#RULE_MAP_OLD\n"
        ":TOWN\n"
        "GRA:MAP_BASE,MAP_HI\n"
        "*,0,0,100,100\n"
        "0,200,0,300,100\n"
        ":OTHER\n"
        "GRA:MAP_BASE,MAP_HI\n"
        "-,0,0,100,100\n");
  }

  void AddMap(const std::string& source) {
    Scripts()["_MAP"] = CompileSource(source);
  }

  // Opens a map for a block whose cases are all offered.
  void Open(const std::string& name, int cases = 2) {
    Offer(std::vector<std::string>(static_cast<size_t>(cases), "case"), 555);
    std::fill(std::begin(engine->script.caseVisible), std::end(engine->script.caseVisible), 1);
    OpenClickMap(*engine, name);
  }

  // One frame of the map; returns the grey level at a point.
  int Frame(int x, int y) {
    platform.renderer().Clear();
    DrawClickMap(*engine);
    return static_cast<int>(ScreenAt(x, y) & 0xFF);
  }
};

TEST_F(ClickMapTest, ChoosingARegionContinuesAtItsCaseAndKeepsTheMapOnScreen) {
  Open("town");  // the name is looked up upper-cased
  ASSERT_EQ(engine->state.gameMode, kModeClickMap);
  EXPECT_TRUE(ChoiceOpen(*engine));
  EXPECT_EQ(engine->script.cancelTarget, 0);  // a CANCEL case does nothing on a click map
  ClickChoice(*engine, 2);
  EXPECT_EQ(engine->state.gameMode, kModeClickMap);

  MoveTo(250, 50);
  EXPECT_EQ(engine->choices.hovered, 2);
  EXPECT_EQ(Frame(250, 50), 255);  // lit from the hover picture
  EXPECT_EQ(Frame(150, 50), 0);    // between the regions: the base picture
  ClickChoice(*engine, 1);
  EXPECT_EQ(Position(), 200u);
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_FALSE(ChoiceOpen(*engine));
  EXPECT_EQ(engine->choices.mapBase.image, -1);
  // The background now shows the base picture.
  EXPECT_GE(engine->scene.background.graphic, 0);
  platform.renderer().Clear();
  platform.renderer().DrawGraphic(engine->scene.background.graphic, 0, 0, false);
  EXPECT_EQ(ScreenAt(320, 240), 0u);
}

TEST_F(ClickMapTest, SlowFadeLastsSixteenFramesAndInstantFadeOne) {
  Open("TOWN");
  struct Case {
    int x;
    std::vector<int> afterLeaving;  // grey level of the region's frames once the pointer left
  };
  // The counter falls from 16 by one a frame (slow) or by 16 (instant); each frame draws the hover
  // picture at blend parameter counter x 16, at most 255. White over black at parameter p is p.
  const std::vector<int> slow = {255, 240, 224, 208, 192, 176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
  const Case cases[] = {{50, slow}, {250, {255, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    MoveTo(c.x, 50);
    EXPECT_EQ(Frame(c.x, 50), 255);
    MoveTo(620, 460);
    std::vector<int> seen;
    for (size_t i = 0; i < c.afterLeaving.size(); ++i) seen.push_back(Frame(c.x, 50));
    EXPECT_EQ(seen, c.afterLeaving);
  }
}

TEST_F(ClickMapTest, AnUnsetFadeKeepsTheRegionsEarlierSetting) {
  Open("TOWN");
  EXPECT_TRUE(engine->choices.regions[0].slowFade);
  EndClickMap(*engine);
  Open("OTHER", 1);  // "-": region 0 keeps the slow fade of the last map
  ASSERT_EQ(engine->choices.regionCount, 1);
  MoveTo(50, 50);
  Frame(50, 50);
  MoveTo(620, 460);
  Frame(50, 50);
  EXPECT_GT(Frame(50, 50), 0);  // still fading on the second frame
}

TEST_F(ClickMapTest, HiddenCasesHaveNoRegion) {
  Offer({"b"});
  std::fill(std::begin(engine->script.caseVisible), std::end(engine->script.caseVisible), 1);
  engine->script.caseVisible[0] = 0;  // the first case's condition was false
  OpenClickMap(*engine, "TOWN");
  ASSERT_EQ(engine->choices.regionCount, 1);
  MoveTo(250, 50);
  ClickChoice(*engine, 1);
  EXPECT_EQ(Position(), 100u);  // region 0 is the first offered case
}

TEST_F(ClickMapTest, WithoutTheOldRuleNoRegionCanBeHovered) {
  AddMap("#RULE_ETC\n:TOWN\nGRA:MAP_BASE,MAP_HI\n*,0,0,640,480\n");
  Open("TOWN");
  ASSERT_EQ(engine->state.gameMode, kModeClickMap);
  EXPECT_GE(engine->choices.mapBase.graphic, 0);
  MoveTo(50, 50);
  EXPECT_EQ(engine->choices.hovered, 0);
  EXPECT_EQ(Frame(50, 50), 0);
}

struct Lines : platform::LineLog {
  std::vector<std::string> lines;
  void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
};

TEST_F(ClickMapTest, MissingSectionOrFileLeavesTheStoryRunning) {
  Lines log;
  engine->script.log = &log;
  Open("NOWHERE");
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_FALSE(ChoiceOpen(*engine));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("CMAP NOWHEREがない"), std::string::npos) << log.lines[0];
  Scripts().clear();
  Open("TOWN");
  EXPECT_EQ(engine->state.gameMode, kModeStory);
  EXPECT_FALSE(ChoiceOpen(*engine));
  engine->script.log = nullptr;
}

TEST_F(ClickMapTest, SceneImageAndRebuildUseTheBasePicture) {
  TestPictures()["MAP_BASE"] = SolidPicture(640, 480, 0, 0, 200);
  Open("TOWN");
  const int image = ComposeSceneImage(*engine);
  ASSERT_GE(image, 0);
  const uint8_t* p = platform.renderer().SoftImagePixels(image);
  EXPECT_EQ(p[2], 200 * 255 >> 8);  // the opaque red base blended over the cleared picture
  platform::Renderer& renderer = platform.renderer();
  renderer.DeleteAllGraphics();
  // Other owners remake their graphics first and get the old handles back.
  const int tiny = renderer.CreateSoftImage(1, 1, true);
  std::vector<int> others;
  for (int i = 0; i < 64; ++i) others.push_back(renderer.MakeGraphic(tiny));
  RebuildClickMapGraphics(*engine);
  for (int other : others) {
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.GraphicSize(other, w, h) && w == 1 && h == 1) << other;
  }
  MoveTo(50, 50);
  EXPECT_EQ(Frame(50, 50), 255);
  EXPECT_EQ(ScreenAt(150, 50), 0xC80000u);
}

}  // namespace
}  // namespace tova::test
