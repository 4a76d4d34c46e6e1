// Rule pictures and procedural masks: the grey levels each mask kind lays out, a rule picture
// that cannot be loaded, and the rule surviving a rebuild of the graphics.
#include "scene/rebuild_graphics.h"
#include "scene/rule_mask.h"
#include "transition_fixture.h"

namespace tova::test {
namespace {

class RuleMaskTest : public TransitionTest {
 protected:
  int MaskAt(int x, int y) {
    const int image = engine().scene.transition.ruleImage;
    return renderer().SoftImagePixels(image)[static_cast<size_t>(y) * width() + x];
  }
  void AddRamp() {
    AddPicture("RAMP", width(), height(), [this](int x, int) {
      const auto m = static_cast<uint8_t>(x * 255 / (width() - 1));
      return std::array<uint8_t, 4>{m, m, m, 255};
    });
  }
};

TEST_F(RuleMaskTest, MaskKindsLayOutTheirGreyLevels) {
  Start(320, 200);
  struct Probe {
    int kind, x, y, level;
  };
  const Probe probes[] = {
      // Rows from both edges to the middle (even rows from the top, odd ones from the bottom).
      {0, 7, 0, 0}, {0, 7, 199, 0}, {0, 7, 2, 2}, {0, 7, 197, 2}, {0, 7, 100, 127}, {0, 7, 1, 252},
      // Columns likewise.
      {1, 0, 9, 0}, {1, 319, 9, 0}, {1, 160, 9, 127}, {1, 1, 9, 253},
      // Diagonal bands of 40 x 40 boxes, n = 13.
      {8, 0, 0, 0}, {8, 40, 0, 19}, {8, 0, 40, 19}, {8, 319, 199, 215},
      // Left to right in strips of 320 / 255 = 1 pixel.
      {9, 0, 5, 0}, {9, 160, 5, 127}, {9, 319, 5, 254},
      // Kinds without a layout stay cleared.
      {4 + 38, 100, 100, 0},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "kind " << p.kind << " at " << p.x << "," << p.y);
    BuildMask(engine(), p.kind);
    ASSERT_TRUE(renderer().IsPaletteImage(engine().scene.transition.ruleImage));
    EXPECT_EQ(MaskAt(p.x, p.y), p.level);
  }
}

TEST_F(RuleMaskTest, RandomMasksAreUniformWithinTheirSquaresAndRows) {
  Start(320, 200);
  BuildMask(engine(), kMaskSquares16);
  EXPECT_EQ(MaskAt(16, 16), MaskAt(31, 31));
  int differing = 0;
  for (int i = 1; i < 10; ++i) differing += MaskAt(16 * i, 0) != MaskAt(0, 0);
  EXPECT_GT(differing, 0);
  BuildMask(engine(), kMaskSquares64);
  EXPECT_EQ(MaskAt(64, 128), MaskAt(127, 191));  // the bottom row of squares is cut at the edge
  BuildMask(engine(), kMaskRandomRows);
  EXPECT_EQ(MaskAt(0, 50), MaskAt(319, 50));
}

TEST_F(RuleMaskTest, LeftToRightMaskOnANarrowScreenUsesStripsOfOnePixel) {
  BuildMask(engine(), kMaskLeftToRight);  // 64 pixels wide: 64 / 255 would be 0
  EXPECT_EQ(MaskAt(63, 0), 251);  // 63 x 255 / 64 = 251.02
}

TEST_F(RuleMaskTest, MakeMaskKeepsTheRuleGraphicAndMaskTypesDrawThroughTheirOwn) {
  AddRamp();
  SetRule(engine(), "RAMP");
  const int ruleGraphic = engine().scene.transition.ruleGraphic;
  ASSERT_GE(ruleGraphic, 0);
  BuildMask(engine(), kMaskRowsFromEdges);
  EXPECT_EQ(engine().scene.transition.ruleGraphic, ruleGraphic);
  // Type 15 builds rows from the edges: the middle rows give way last.
  Change("S00F", "SF00", 15);
  for (int i = 0; i < 8; ++i) Frame();  // border 64
  EXPECT_EQ(Rgb(10, 0), 0xF00000u);
  EXPECT_EQ(Rgb(10, height() / 2), 0x0000F0u);
}

TEST_F(RuleMaskTest, AMissingRulePictureIsReportedAndTheWipeShowsTheSnapshotWholeUntilItsEnd) {
  AddRamp();
  SetRule(engine(), "RAMP");
  SetRule(engine(), "NO_SUCH_RULE");
  // The picture look-up and the rule each name the missing picture.
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_NE(errors()[1].find("MASK:NO_SUCH_RULE"), std::string::npos);
  EXPECT_TRUE(engine().scene.transition.ruleName.empty());
  EXPECT_EQ(engine().scene.transition.ruleGraphic, -1);
  Change("S00F", "SF00", 5);
  Frame();
  EXPECT_EQ(Rgb(0, 0), 0x0000F0u);
  EXPECT_EQ(Rgb(63, 47), 0x0000F0u);
  EXPECT_EQ(FramesUntilDone(), 15);
  EXPECT_EQ(Rgb(0, 0), 0xF00000u);
}

TEST_F(RuleMaskTest, TheRuleSurvivesARebuildOfAllGraphics) {
  AddRamp();
  SetRule(engine(), "RAMP");
  BuildMask(engine(), kMaskNoise);  // a mask built after the picture does not replace its graphic
  RebuildGraphics(engine(), false);
  const int rule = engine().scene.transition.ruleGraphic;
  ASSERT_GE(rule, 0);
  const uint8_t* pixels = renderer().GraphicPixels(rule);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[(width() - 1) * 4], 255);  // the ramp's right end, not noise
  EXPECT_EQ(pixels[0], 0);

  // A flush of the picture cache with the window pictures loads the named rule again.
  SetRule(engine(), "");
  EXPECT_EQ(engine().scene.transition.ruleGraphic, -1);
  engine().scene.transition.ruleName = "RAMP";
  ReloadRulePicture(engine());
  EXPECT_GE(engine().scene.transition.ruleGraphic, 0);
}

}  // namespace
}  // namespace tova::test
