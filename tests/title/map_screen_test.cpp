// The map screen: which destination pictures and progress marks its base shows, how a choice
// fades out, and how it ends, driven as the router and the composition drive it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/engine.h"
#include "app/run_frame.h"
#include "scene/compose.h"
#include "support/headless_engine.h"
#include "title/map_layout.h"
#include "title/map_screen.h"
#include "title/title_vars.h"

namespace tova::test {
namespace {

// Colours of the test pictures, as 0xAARRGGBB.
constexpr uint32_t kBase = 0xFF202020;
constexpr uint32_t kA1 = 0xFF303060;
constexpr uint32_t kB1 = 0xFF306030;
constexpr uint32_t kC1 = 0xFF603030;
constexpr uint32_t kC3 = 0xFF505050;
constexpr uint32_t kMark = 0xFFE00000;       // "sys_cs_e1"
constexpr uint32_t kMilestone = 0xFF00E000;  // "sys_cs_d1"
constexpr uint32_t kNewMark = 0xFFE0E000;    // "sys_cs_e2"

PictureBuffer Solid(int w, int h, uint32_t argb) {
  return SolidPicture(w, h, argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF, argb >> 24);
}

// The thumbnail's blend rounds: colours compare by their red, green and blue within 3.
bool SameColour(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
  }
  return true;
}

class MapScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start(1280, 720));
    PictureTable& p = run.pictures();
    p.Add("sys_cs_base", Solid(1280, 720, kBase));
    p.Add("sys_cs_a1", Solid(424, 232, kA1));
    p.Add("sys_cs_b1", Solid(424, 232, kB1));
    p.Add("sys_cs_c1", Solid(424, 232, kC1));
    p.Add("sys_cs_c3", Solid(424, 232, kC3));
    // Hover pictures: a small corner of the box, so the marks stay visible under them.
    for (const char* name : {"sys_cs_a2", "sys_cs_b2", "sys_cs_c2"}) p.Add(name, Solid(16, 16, 0xFFFFFFFF));
    p.Add("sys_cs_e1", Solid(8, 8, kMark));
    p.Add("sys_cs_d1", Solid(8, 8, kMilestone));
    p.Add("sys_cs_e2", Solid(8, 8, kNewMark));
    p.Add("sys_cs_d2", Solid(8, 8, 0xFFE000E0));
    Engine& e = run.engine();
    e.state.gameMode = kModeStory;
    map = static_cast<MapScreen*>(ModeScreenOf(e, kModeMap));
    ASSERT_NE(map, nullptr);
  }
  int16_t& V(int n) { return run.engine().vars.v[n]; }
  void Open() { map->Open(run.engine(), 0); }
  void PointAt(int x, int y) {
    run.engine().state.mouseX = x;
    run.engine().state.mouseY = y;
    map->Hover(run.engine());
  }
  void Click(int buttons = platform::kMouseLeft) { map->Press(run.engine(), buttons); }
  // A pixel of the save thumbnail, composed as a save composes it.
  uint32_t ThumbnailPixel(int x, int y) {
    const int image = ComposeSceneImage(run.engine());
    const uint8_t* p = run.renderer().SoftImagePixels(image) + y * run.renderer().SoftImagePitch(image) + x * 4;
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }
  uint32_t MarkPixel(int destination, int k) {
    const map_layout::Point at = map_layout::MarkPosition(destination, k);
    return ThumbnailPixel(at.x + 2, at.y + 2);
  }

  HeadlessEngine run;
  MapScreen* map = nullptr;
};

TEST_F(MapScreenTest, MarkRowsCountVisitsWithMilestonesForAAndBAndAtMostTenMarks) {
  V(title_var::kMapVisitsA) = 5;
  V(title_var::kMapVisitsB) = 12;
  V(title_var::kMapVisitsC) = 5;
  Open();
  EXPECT_EQ(run.engine().state.gameMode, kModeMap);
  EXPECT_EQ(V(title_var::kMapThirdOpen), 1);  // a and b reached five
  struct Case {
    int destination;
    int k;
    uint32_t colour;
  };
  const Case cases[] = {
      {1, 0, kMark}, {1, 3, kMark}, {1, 4, kMilestone}, {1, 5, kBase},
      {2, 3, kMark}, {2, 4, kMilestone}, {2, 7, kMark}, {2, 8, kMilestone}, {2, 9, kMark}, {2, 10, kBase},
      {3, 0, kMark}, {3, 4, kMark}, {3, 5, kBase},
  };
  for (const Case& c : cases) {
    EXPECT_PRED2(SameColour, MarkPixel(c.destination, c.k), c.colour)
        << "destination " << c.destination << " mark " << c.k;
  }
  EXPECT_PRED2(SameColour, ThumbnailPixel(212, 100), kA1);  // no hover in the thumbnail
  EXPECT_PRED2(SameColour, ThumbnailPixel(644, 100), kB1);  // no hover in the thumbnail either
}

TEST_F(MapScreenTest, ThirdDestinationOpensOnlyOnceAAndBReachFive) {
  struct Case {
    int a, b, openBefore;
    bool open;
  };
  const Case cases[] = {{5, 4, 0, false}, {4, 5, 0, false}, {5, 5, 0, true}, {0, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " open before " << c.openBefore);
    V(title_var::kMapVisitsA) = static_cast<int16_t>(c.a);
    V(title_var::kMapVisitsB) = static_cast<int16_t>(c.b);
    V(title_var::kMapThirdOpen) = static_cast<int16_t>(c.openBefore);
    V(title_var::kMapChoice) = 0;
    Open();
    EXPECT_PRED2(SameColour, ThumbnailPixel(428 + 200, 388 + 100), c.open ? kC1 : kC3);
    EXPECT_EQ(V(title_var::kMapThirdOpen), c.open ? 1 : c.openBefore);
    PointAt(428 + 423, 388 + 231);  // c's last pixel
    EXPECT_EQ(map->hovered(), c.open ? 3 : 0);
    Click();
    EXPECT_EQ(V(title_var::kMapChoice), c.open ? 3 : 0);
    map->End(run.engine());
  }
}

TEST_F(MapScreenTest, HoverFollowsTheBoxes) {
  Open();
  const struct {
    int x, y, hovered;
  } cases[] = {{212, 100, 1}, {635, 331, 1}, {636, 200, 0}, {643, 200, 0}, {644, 100, 2}, {1067, 331, 2},
               {1068, 200, 0}, {640, 332, 0}, {211, 100, 0}, {700, 500, 0}};
  for (const auto& c : cases) {
    PointAt(c.x, c.y);
    EXPECT_EQ(map->hovered(), c.hovered) << c.x << "," << c.y;
  }
}

TEST_F(MapScreenTest, AChoiceHoldsTheScreenFor48FramesAndClicksChangeNothing) {
  Engine& e = run.engine();
  V(title_var::kMapVisitsA) = 2;
  Open();
  Click();  // on no destination
  EXPECT_EQ(map->fadeCounter(), 0);
  PointAt(300, 200);
  Click();
  EXPECT_EQ(V(title_var::kMapChoice), 1);
  PointAt(800, 200);  // onto b, during the fade
  EXPECT_EQ(map->hovered(), 1);
  Click();
  Click(platform::kMouseRight);
  EXPECT_EQ(V(title_var::kMapChoice), 1);
  // The new mark (the third of a) blinks in frames 4-7, 12-15 ...; the base dims from frame 17.
  const map_layout::Point mark = map_layout::MarkPosition(1, 2);
  for (int frame = 1; frame <= 47; ++frame) {
    run.renderer().Clear();
    map->Draw(e);
    const bool blinkOn = frame % 8 >= 4;
    EXPECT_EQ(run.BackPixel(mark.x + 2, mark.y + 2) == kNewMark, blinkOn && frame < 17) << "frame " << frame;
    if (frame == 16) EXPECT_EQ(run.BackPixel(5, 5), kBase);
    if (frame == 17) EXPECT_NE(run.BackPixel(5, 5), kBase);
    ASSERT_EQ(e.state.gameMode, kModeMap) << "frame " << frame;
    EXPECT_EQ(V(title_var::kMapVisitsA), 2);
  }
  run.renderer().Clear();
  map->Draw(e);
  EXPECT_EQ(run.BackPixel(5, 5), 0xFF000000u);  // faded to black in the last frame
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(V(title_var::kMapVisitsA), 3);
  EXPECT_EQ(V(title_var::kMapChoice), 1);
}

// A destination whose row of ten is full still shows the visit: the new mark blinks on the last
// place (the tenth mark, plain), however many visits there were.
TEST_F(MapScreenTest, NewMarkBlinksOnTheLastPlaceOnceTheRowIsFull) {
  Engine& e = run.engine();
  const map_layout::Point last = map_layout::MarkPosition(1, map_layout::kMaxMarks - 1);
  for (int visits : {9, 10, 11, 40}) {
    SCOPED_TRACE(visits);
    V(title_var::kMapVisitsA) = static_cast<int16_t>(visits);
    Open();
    PointAt(300, 200);
    Click();
    bool shown = false;
    for (int frame = 1; frame <= 7; ++frame) {
      run.renderer().Clear();
      map->Draw(e);
      shown = shown || run.BackPixel(last.x + 2, last.y + 2) == kNewMark;
    }
    EXPECT_TRUE(shown);
    for (int frame = 8; frame <= 48; ++frame) map->Draw(e);
    ASSERT_EQ(e.state.gameMode, kModeStory);
    EXPECT_EQ(V(title_var::kMapVisitsA), visits + 1);
  }
}

TEST_F(MapScreenTest, FadeAlphaHoldsSixteenFramesThenFallsToBlack) {
  const struct {
    int counter, alpha;
  } cases[] = {{0, 255}, {9, 255}, {129, 255}, {137, 247}, {377, 7}, {385, 0}};
  for (const auto& c : cases) EXPECT_EQ(map_layout::FadeAlpha(c.counter), c.alpha) << c.counter;
}

TEST_F(MapScreenTest, ResetBeforeAChoiceCountsNoVisit) {
  Engine& e = run.engine();
  V(title_var::kMapVisitsA) = 1;
  V(title_var::kMapChoice) = 2;
  Open();
  PointAt(300, 200);
  ResetPresentation(e);
  EXPECT_EQ(e.state.gameMode, kModeStory);
  EXPECT_EQ(V(title_var::kMapVisitsA), 1);
  EXPECT_EQ(V(title_var::kMapVisitsB), 0);
  EXPECT_EQ(V(title_var::kMapChoice), 2);
  EXPECT_EQ(map->hovered(), 0);
}

}  // namespace
}  // namespace tova::test
