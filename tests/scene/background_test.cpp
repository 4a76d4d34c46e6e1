// Backgrounds: colours, composites, plain pictures, the wide view and the overlay.
#include "app/definitions.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene_fixture.h"

namespace tova::test {
namespace {

class BackgroundTest : public SceneTest {
 protected:
  void Compose() { ComposeFrame(engine()); }
  void DefineBackgrounds(std::vector<std::string> lines) {
    // Each test passes only its composites, and the header line they are expanded under is added
    // here.
    lines.insert(lines.begin(), "#RULE_BG2");
    ExpandDefinitions(engine(), lines, DefinitionKind::Backgrounds);
  }
};

TEST_F(BackgroundTest, ColourNames) {
  struct Case {
    const char* name;
    uint32_t pixel;
  };
  // S is followed by red, green and blue hex digits, each times 16, so F gives 0xF0, in either
  // case. A non-hex digit gives 0xFF. A fifth character is the alpha digit, and the non-hex X
  // leaves it opaque.
  const Case cases[] = {{"S0F0", 0xFF00F000}, {"s0f0", 0xFF00F000}, {"SZZZ", 0xFFFFFFFF}, {"SA1B", 0xFFA010B0},
                        {"S0F0X", 0xFF00F000}};
  for (const Case& c : cases) {
    SetBackground(engine(), c.name, -1);
    Compose();
    EXPECT_EQ(Pixel(0, 0), c.pixel) << c.name;
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), c.pixel) << c.name;
    EXPECT_EQ(engine().scene.background.name, c.name);
  }
  EXPECT_EQ(renderer().SoftImageCount(), 1);  // each colour image replaced the previous one
}

TEST_F(BackgroundTest, PlainPictureAndFailedLoad) {
  AddPicture("ROOM", {kWidth, kHeight, 10, 20, 30, 255});
  SetBackground(engine(), "room", 7);
  Compose();
  // The picture's bytes are B, G, R, A = 10, 20, 30, 255, so the pixel read as 0xAARRGGBB is
  // 0xFF1E140A. The lower-case name still finds ROOM.
  EXPECT_EQ(Pixel(5, 5), 0xFF1E140Au);
  // transitions() lists the transition number of each background change. A number of -1 records
  // none.
  EXPECT_EQ(transitions(), std::vector<int>{7});
  SetBackground(engine(), "GONE", 3);
  Compose();
  EXPECT_EQ(Pixel(5, 5), 0xFF000000u);  // no background graphic, but the transition still runs
  EXPECT_EQ(transitions(), (std::vector<int>{7, 3}));
}

TEST_F(BackgroundTest, CompositeDrawsBaseAndParts) {
  AddPicture("BASE", {kWidth, kHeight, 0, 0, 200, 255});
  AddPicture("TREE", {4, 4, 0, 200, 0, 255});
  AddPicture("HALF", {4, 4, 200, 0, 0, 128});
  DefineBackgrounds({"#PARK", "BASE", "TREE,10,12", "HALF,20,0"});
  SetBackground(engine(), "#park", 0);
  // The lower-case '#park' finds '#PARK', and its two part lines are counted apart from the base.
  EXPECT_EQ(engine().scene.background.partCount, 2);
  Compose();
  // Outside the parts only the base shows. Its third value, 200, is red, so the pixel reads
  // 0xFFC80000.
  EXPECT_EQ(Pixel(0, 0), 0xFFC80000u);
  // TREE is 4 pixels wide and placed at (10,12), so (11,13) lies inside it.
  EXPECT_EQ(Pixel(11, 13), 0xFF00C800u);
  // HALF sits at (20,0) with alpha 128. Its pixel must be neither the base's red nor HALF's own
  // blue, which shows a blend rather than a copy.
  const uint32_t half = Pixel(21, 1);
  EXPECT_NE(half, 0xFFC80000u);
  EXPECT_NE(half, 0xFF0000C8u);
}

TEST_F(BackgroundTest, MissingCompositeKeepsTheOldBackground) {
  SetBackground(engine(), "S00F", 2);
  DefineBackgrounds({"#PARK", "BASE"});
  // An unknown composite leaves the whole background, name included, as it was and reports exactly
  // one error.
  SetBackground(engine(), "#NOWHERE", 5);
  Compose();
  EXPECT_EQ(Pixel(3, 3), 0xFF0000F0u);
  EXPECT_EQ(engine().scene.background.name, "S00F");
  EXPECT_EQ(transitions(), std::vector<int>{2});  // none for the missing one
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("GRA:#NOWHERE がない"), std::string::npos) << errors()[0];
}

TEST_F(BackgroundTest, EmptyNameDoesNothingElse) {
  SetBackground(engine(), "S0F0", -1);
  // The empty name still clears the stored name, but loads nothing, starts no transition and
  // leaves the green picture on screen.
  SetBackground(engine(), "", 4);
  Compose();
  EXPECT_EQ(Pixel(0, 0), 0xFF00F000u);
  EXPECT_TRUE(transitions().empty());
  EXPECT_EQ(engine().scene.background.name, "");
}

TEST_F(BackgroundTest, WideViewAtOneToOneFillsTheScreen) {
  // A screen-size picture with a distinct pixel at each corner.
  AddPicture("WIDE", {kWidth, kHeight, 1, 2, 3, 255});
  // Mode 1 arms the wide view, and setting a background while it is armed turns it into mode 2,
  // the active view.
  S(svar::kWideMode) = 1;
  SetBackground(engine(), "WIDE", -1);
  EXPECT_EQ(S(svar::kWideMode), 2);
  // Zoom and centre are fixed point times 256. Zoom 1000 is one to one here, and the centre is the
  // middle of the screen.
  S(svar::kWideZoom) = 1000 * 256;
  S(svar::kWideCentreX) = kWidth / 2 * 256;
  S(svar::kWideCentreY) = kHeight / 2 * 256;
  // At that zoom and centre the rectangle covers exactly the screen, with x2 and y2 equal to the
  // width and height.
  const WideRect r = WideViewRect(engine());
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.y1, 0);
  EXPECT_EQ(r.x2, kWidth);
  EXPECT_EQ(r.y2, kHeight);
  Compose();
  for (int y : {0, kHeight - 1}) {
    for (int x : {0, kWidth - 1}) EXPECT_EQ(Pixel(x, y), 0xFF030201u) << x << "," << y;
  }
}

TEST_F(BackgroundTest, ArmedViewShowsThePictureCentreAtOneToOne) {
  AddPicture("VISTA", {kWidth * 2, kHeight * 2, 9, 9, 9, 255});
  // Zoom 1000 with no pan time arms the view (mode 1) before any picture is set.
  SetWideBgView(engine(), 1000, 0, 0, 0);
  EXPECT_EQ(S(svar::kWideMode), 1);
  SetBackground(engine(), "VISTA", -1);
  EXPECT_EQ(S(svar::kWideMode), 2);
  // Activation centres the view on the picture: half of 2 * kWidth is kWidth, stored times 256.
  EXPECT_EQ(S(svar::kWideCentreX), kWidth * 256);
  EXPECT_EQ(S(svar::kWideCentreY), kHeight * 256);
  EXPECT_EQ(S(svar::kWideWidth), kWidth * 2);
  // The rectangle is where the whole picture lands on screen. Its centre kWidth goes to the screen
  // centre kWidth/2, so it starts at -kWidth/2 and ends 2 * kWidth later, at 3 * kWidth/2.
  const WideRect r = WideViewRect(engine());
  EXPECT_EQ(r.x1, -kWidth / 2);
  EXPECT_EQ(r.x2, kWidth * 3 / 2);
  EXPECT_EQ(r.y1, -kHeight / 2);
}

TEST_F(BackgroundTest, PanStepsToItsTargetAndKeepsTheZoom) {
  AddPicture("VISTA", {kWidth * 2, kHeight * 2, 9, 9, 9, 255});
  SetWideBgView(engine(), 1000, 0, 0, 0);
  SetBackground(engine(), "VISTA", -1);
  // The refresh rate sets the frame length that turns the pan time into a number of steps.
  S(svar::kRefreshHz) = 60;
  // 112 ms at 60 Hz: 112 / (1000 / 60) = 112 / 16 = 7 steps.
  SetWideBgView(engine(), 2000, 112, 10, 20);
  EXPECT_EQ(S(svar::kWideSteps), 7);
  // Each AdvanceWidePan call takes one step and counts kWideSteps down by one.
  for (int i = 0; i < 7; ++i) AdvanceWidePan(engine());
  EXPECT_EQ(S(svar::kWideSteps), 0);
  // The centre lands on its target; the zoom keeps what its truncated steps added up to:
  // 1000 x 256 + 7 x (256000 / 7 = 36571) = 511997, not 2000 x 256 = 512000.
  EXPECT_EQ(S(svar::kWideCentreX), 2560);
  // The targets 10 and 20 times 256 give 2560 and 5120.
  EXPECT_EQ(S(svar::kWideCentreY), 5120);
  EXPECT_EQ(S(svar::kWideZoom), 511997);
  // While skipping the view jumps.
  engine().state.skipMode = 1;
  // The 1000 ms time is ignored. The steps stay 0, and the centre and zoom take 30 * 256 and 500 *
  // 256 at once.
  SetWideBgView(engine(), 500, 1000, 30, 40);
  EXPECT_EQ(S(svar::kWideSteps), 0);
  EXPECT_EQ(S(svar::kWideCentreX), 30 * 256);
  EXPECT_EQ(S(svar::kWideZoom), 500 * 256);
}

TEST_F(BackgroundTest, ZoomZeroAndColourNameReleaseTheWideView) {
  AddPicture("VISTA", {kWidth * 2, kHeight * 2, 9, 9, 9, 255});
  SetWideBgView(engine(), 1000, 0, 0, 0);
  SetBackground(engine(), "VISTA", -1);
  // A colour name ends the wide view outright: the mode returns to 0 and the wide image is
  // dropped. The colour, 0x10 per channel from '1', then fills the screen.
  SetBackground(engine(), "S111", -1);
  EXPECT_EQ(S(svar::kWideMode), 0);
  EXPECT_EQ(engine().scene.background.wideImage, -1);
  Compose();
  EXPECT_EQ(Pixel(1, 1), 0xFF101010u);
  SetWideBgView(engine(), 1000, 0, 0, 0);
  SetBackground(engine(), "VISTA", -1);
  // Zoom 0 does not release the view at once. It sets mode 3, which the next background change
  // turns into 0 while also clearing the zoom.
  SetWideBgView(engine(), 0, 0, 0, 0);
  EXPECT_EQ(S(svar::kWideMode), 3);
  SetBackground(engine(), "VISTA", -1);  // the next change releases it
  EXPECT_EQ(S(svar::kWideMode), 0);
  EXPECT_EQ(S(svar::kWideZoom), 0);
}

TEST_F(BackgroundTest, WideViewChangesPictureThroughItsCache) {
  AddPicture("ONE", {kWidth * 2, kHeight, 1, 1, 1, 255});
  AddPicture("TWO", {kWidth * 2, kHeight, 2, 2, 2, 255});
  SetWideBgView(engine(), 1000, 0, 0, 0);
  SetBackground(engine(), "ONE", -1);
  SetBackground(engine(), "TWO", -1);
  SetBackground(engine(), "ONE", -1);
  EXPECT_EQ(S(svar::kWideMode), 2);
  // While the view is active a picture is loaded once into the wide cache and then copied.
  EXPECT_EQ(loads("TWO"), 1);
  const int loadsOfOne = loads("ONE");
  SetBackground(engine(), "TWO", -1);
  // Switching back to TWO loads neither picture again, so the shown picture is copied from the
  // wide cache.
  EXPECT_EQ(loads("ONE"), loadsOfOne);
  EXPECT_EQ(loads("TWO"), 1);
  Compose();
  // The centre pixel is TWO's grey, so the view shows the latest picture, not the earlier ONE.
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0xFF020202u);
}

TEST_F(BackgroundTest, OverlayColourPictureAndFailure) {
  SetBackground(engine(), "S000", -1);
  SetOverlay(engine(), "SF008", 1);  // red at alpha 0x80
  Compose();
  // In the five-character name the last digit is the alpha, 8 giving 0x80. Red 0xF0 over black
  // becomes (240 * 128 + 127) / 255 = 120, which is 0x78, in the red byte.
  EXPECT_EQ(Pixel(0, 0) & 0xFFFFFF, (((0xF0 * 0x80 + 127) / 255) << 16));
  AddPicture("GLASS", {kWidth, kHeight, 0, 255, 0, 255});
  SetOverlay(engine(), "GLASS", 2);
  // The failed NOTHERE load keeps GLASS and records no transition, so only 1 and 2 are listed.
  SetOverlay(engine(), "NOTHERE", 3);
  Compose();
  EXPECT_EQ(Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(engine().scene.overlay.name, "GLASS");
  EXPECT_EQ(transitions(), (std::vector<int>{1, 2}));
  // 'OFF' with -1 removes the overlay and starts no transition, leaving the black background bare.
  SetOverlay(engine(), "OFF", -1);
  Compose();
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
}

}  // namespace
}  // namespace tova::test
