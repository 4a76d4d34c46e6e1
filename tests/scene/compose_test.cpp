// Frame composition order, the scene image for thumbnails, and rebuilding graphics.
#include "app/definitions.h"
#include "scene/compose.h"
#include "scene/rebuild_graphics.h"
#include "scene/scene_layers.h"
#include "scene_fixture.h"
#include "support/fake_screen.h"

namespace tova::test {
namespace {

class ComposeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // All 15 line-up positions are set to one value so that every character lands at the same
    // known place.
    for (int i = 0; i < 15; ++i) S(svar::kPositions + i) = 32;
    // The pictures are given as B, G, R, A, so RED's bytes are 0, 0, 255 and BACK is a dark red.
    AddPicture("BACK", {kWidth, kHeight, 0, 0, 100, 255});
    AddPicture("RED", {8, 8, 0, 0, 255, 255});
    AddPicture("GREEN", {8, 8, 0, 255, 0, 255});
    AddPicture("BLUE", {8, 8, 255, 0, 0, 255});
    AddPicture("TALL", {8, kHeight, 255, 255, 255, 255});
    engine().state.gameMode = kModeStory;
  }
};

TEST_F(ComposeTest, LayersStackBackToFront) {
  SetBackground(engine(), "BACK", -1);
  // Both objects cover x 28 to 35 and y 20 to 27, so the probe pixel (30,22) shows whichever is
  // drawn last.
  SetObject(engine(), 0, "RED", 28, 20);  // layer 2 by default
  SetObject(engine(), 1, "GREEN", 28, 20);
  ObjectField(engine(), 1, kObjectLayer) = 1;
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, 22), 0xFFFF0000u) << "layer 2 lies over layer 1";
  // Dropping object 0 to layer 0 puts it under the green object on layer 1.
  ObjectField(engine(), 0, kObjectLayer) = 0;
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, 22), 0xFF00FF00u);
  // A character lies over layer 1 and under layer 2.
  std::string names[] = {"TALL"};
  ShowLineup(engine(), 1, names, -1);
  ComposeFrame(engine());
  // TALL covers the probe. White means the character is drawn over both objects, which are now on
  // layers 0 and 1.
  EXPECT_EQ(Pixel(30, 22), 0xFFFFFFFFu);
  ObjectField(engine(), 0, kObjectLayer) = 2;
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, 22), 0xFFFF0000u);
  ObjectField(engine(), 0, kObjectLayer) = 3;
  ObjectField(engine(), 0, kObjectAlpha) = 0;
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(30, 22), 0xFFFFFFFFu) << "alpha 0 draws nothing";
}

TEST_F(ComposeTest, OverlayDepth) {
  SetBackground(engine(), "BACK", -1);
  std::string names[] = {"TALL"};
  ShowLineup(engine(), 1, names, -1);
  SetOverlay(engine(), "S00FZ", -1);  // blue, opaque (a non-hex digit gives 255)
  struct Case {
    int depth;
    uint32_t atCharacter;
  };
  // Depths 0 and 2 put the blue overlay over the character, and depths 1 and 3 put it under.
  const Case cases[] = {{0, 0xFF0000F0u}, {1, 0xFFFFFFFFu}, {2, 0xFF0000F0u}, {3, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    S(svar::kOverlayDepth) = c.depth;
    ComposeFrame(engine());
    EXPECT_EQ(Pixel(30, 22), c.atCharacter) << "S18 = " << c.depth;
  }
}

TEST_F(ComposeTest, StackingPatternDecidesWhoIsInFront) {
  for (int i = 0; i < 15; ++i) S(svar::kPositions + i) = 20;  // every slot at the same place
  std::string names[] = {"RED", "GREEN", "BLUE", "TALL"};
  ShowLineup(engine(), 4, names, -1);
  S(svar::kStacking) = 3;  // slot 3 first, slot 0 last and in front
  ComposeFrame(engine());
  // The probe sits two rows above the bottom, inside every slot's picture at the shared place, so
  // it shows whichever slot is drawn last.
  EXPECT_EQ(Pixel(20, kHeight - 2), 0xFFFF0000u);
  S(svar::kStacking) = 4;  // slot order: slot 3 in front
  ComposeFrame(engine());
  EXPECT_EQ(Pixel(20, kHeight - 2), 0xFFFFFFFFu);
  S(svar::kLineupAlpha + 3) = 0;  // a transparent slot shows what is behind it
  ComposeFrame(engine());
  // With TALL hidden, BLUE in slot 2 is next in front under pattern 4. Its B=255 reads as
  // 0xFF0000FF.
  EXPECT_EQ(Pixel(20, kHeight - 2), 0xFF0000FFu);
}

TEST_F(ComposeTest, FrameHooksRunInOrderAndLagIsConsumed) {
  // The hooks capture nothing and reach the list through this static pointer. It is set to the
  // local vector for this test and cleared at the end.
  static std::vector<std::string>* order = nullptr;
  std::vector<std::string> seen;
  order = &seen;
  SceneCalls& calls = engine().scene.calls;
  calls.shakeStep = [](Engine&) { order->push_back("shake"); };
  calls.drawMessageWindow = [](Engine&) { order->push_back("window"); };
  calls.drawClickWait = [](Engine&) { order->push_back("clickwait"); };
  // The screens record their drawing: the choice, whatever system screen is set (none as well,
  // so the order shows where the step runs) and the panel.
  ScreenTable& screens = engine().screens;
  InstallFake(screens.modes[kModeChoice]).onDraw = [](Engine&) { order->push_back("choices"); };
  for (int screen : {kScreenNone, kScreenBacklog}) {
    InstallFake(screens.systemScreens[screen]).onDraw = [](Engine&) { order->push_back("screen"); };
  }
  InstallFake(screens.overlays[kOverlayPanel]).onDraw = [](Engine&) { order->push_back("dialog"); };
  calls.transitionRunning = [](Engine&) { return true; };
  calls.transitionStep = [](Engine&) { order->push_back("transition"); };
  engine().state.gameMode = kModeChoice;
  engine().state.dialogActive = 1;
  // Three frames of lag are pending, and one composed frame must use them all.
  engine().state.lagFrames = 3;
  ComposeFrame(engine());
  // The system-screen step runs even with no screen set, between the choices and the panel. The
  // click-wait icon is skipped in choice mode.
  EXPECT_EQ(seen, (std::vector<std::string>{"shake", "window", "choices", "screen", "dialog", "transition"}));
  EXPECT_EQ(engine().state.lagFrames, 0);
  // The click-wait icon shows in story play while waiting; the history view ends the frame early.
  seen.clear();
  engine().state.gameMode = kModeStory;
  engine().state.dialogActive = 0;
  engine().state.waitState = kWaitPage;
  engine().state.systemScreen = kScreenHistory;
  ComposeFrame(engine());
  // With the history screen set, the frame stops right after the window, with no screen step and
  // no transition.
  EXPECT_EQ(seen, (std::vector<std::string>{"shake", "window"}));
  seen.clear();
  engine().state.systemScreen = kScreenNone;
  ComposeFrame(engine());
  // Story play waiting for a page adds the click-wait icon after the window. The panel is off, so
  // no 'dialog' appears.
  EXPECT_EQ(seen, (std::vector<std::string>{"shake", "window", "clickwait", "screen", "transition"}));
  seen.clear();
  engine().state.systemScreen = kScreenBacklog;  // the backlog list hides the window
  ComposeFrame(engine());
  EXPECT_EQ(seen, (std::vector<std::string>{"shake", "screen", "transition"}));
  order = nullptr;
}

TEST_F(ComposeTest, SceneImageIgnoresAlphaAndSlideOffsets) {
  // #PARK has BACK as its base and GREEN as a part at (4,4), covering 4 to 11 on both axes.
  ExpandDefinitions(engine(), {"#RULE_BG2", "#PARK", "BACK", "GREEN,4,4"}, DefinitionKind::Backgrounds);
  SetBackground(engine(), "#PARK", -1);
  std::string names[] = {"RED"};
  ShowLineup(engine(), 1, names, -1);
  // Alpha 0 and a 10-pixel slide, stored times 256, hide and move the character only on the live
  // screen. The scene image must show neither.
  S(svar::kLineupAlpha) = 0;
  S(svar::kLineupOffsetX) = 10 * 256;
  SetObject(engine(), 0, "BLUE", 0, 0);
  const int image = ComposeSceneImage(engine());
  ASSERT_GE(image, 0);
  EXPECT_EQ(ImagePixel(image, 40, 2), 0xFF640000u) << "the base picture is copied, not blended";
  // (5,5) lies under both the green part and the blue object. 0xFE instead of 0xFF comes from the
  // blend's 255 * 255 >> 8.
  EXPECT_EQ(ImagePixel(image, 5, 5) & 0xFFFFFF, 0x0000FEu) << "object layer 2 on top";
  EXPECT_EQ(ImagePixel(image, 9, 9) & 0xFFFFFF, 0x00FE00u) << "background part";
  // Red at 0xFE means the character is blended at full alpha despite its slide alpha of 0, and
  // without the 10-pixel offset.
  EXPECT_EQ(ImagePixel(image, 29, kHeight - 1) & 0xFFFFFF, 0xFE0000u) << "character at its own place";
  // The live scene keeps its slide values.
  EXPECT_EQ(S(svar::kLineupAlpha), 0);
  EXPECT_EQ(S(svar::kLineupOffsetX), 10 * 256);
}

TEST_F(ComposeTest, SceneImageOfAWideBackgroundIsTheBasePicture) {
  AddPicture("VISTA", {kWidth * 2, kHeight * 2, 7, 7, 7, 255});
  SetWideBgView(engine(), 2000, 0, 0, 0);
  SetBackground(engine(), "VISTA", -1);
  // Although a wide view with zoom 2000 is active, the scene image is filled from the picture
  // itself, so both corners carry its flat 7, 7, 7.
  const int image = ComposeSceneImage(engine());
  EXPECT_EQ(ImagePixel(image, 0, 0), 0xFF070707u);
  EXPECT_EQ(ImagePixel(image, kWidth - 1, kHeight - 1), 0xFF070707u);
}

TEST_F(ComposeTest, RebuildAfterLostGraphicsGivesTheSameFrame) {
  SetBackground(engine(), "BACK", -1);
  SetOverlay(engine(), "S0F08", -1);
  std::string names[] = {"TALL", "RED"};
  ShowLineup(engine(), 2, names, -1);
  SetObject(engine(), 3, "BLUE", 1, 1);
  ComposeFrame(engine());
  const std::vector<uint8_t> before(renderer().BackBufferPixels(),
                                    renderer().BackBufferPixels() + kWidth * kHeight * 4);
  // The graphics' pixels are dropped as if the device lost them. RebuildGraphics must then
  // recreate every layer from the scene state so that the next frame matches byte for byte.
  renderer().DropGraphicPixels();
  ASSERT_TRUE(renderer().TakeGraphicsLost());
  RebuildGraphics(engine(), true);
  ComposeFrame(engine());
  const std::vector<uint8_t> after(renderer().BackBufferPixels(), renderer().BackBufferPixels() + kWidth * kHeight * 4);
  EXPECT_EQ(before, after);
  // MEMCLR's form flushes the picture cache too and still shows the same scene.
  FlushAndRebuild(engine());
  ComposeFrame(engine());
  const std::vector<uint8_t> again(renderer().BackBufferPixels(), renderer().BackBufferPixels() + kWidth * kHeight * 4);
  EXPECT_EQ(before, again);
}

TEST_F(ComposeTest, ClearSceneTransientsKeepsBackgroundAndOverlay) {
  SetBackground(engine(), "BACK", -1);
  SetOverlay(engine(), "S0F08", -1);
  PlaceCharacter(engine(), 3, "RED", 10, 0);
  SetObject(engine(), 3, "BLUE", 1, 1);
  S(svar::kColourFilter) = 5;
  S(svar::kWideMode) = 3;
  // The line-up, the character slot, object 3, the colour filter and the wide mode are all reset.
  // The background and overlay are kept.
  ClearSceneTransients(engine());
  EXPECT_EQ(S(svar::kColourFilter), 0);
  EXPECT_EQ(S(svar::kWideMode), 0);
  EXPECT_EQ(engine().scene.lineupCount, 0);
  EXPECT_TRUE(engine().scene.slots[3].name.empty());
  // Clearing returns object 3 to layer 0.
  EXPECT_EQ(ObjectField(engine(), 3, kObjectLayer), 0);
  EXPECT_EQ(engine().scene.background.name, "BACK");
  // The overlay still holds a graphic, index 0 or above, after clearing.
  EXPECT_GE(engine().scene.overlay.graphic, 0);
}

}  // namespace
}  // namespace tova::test
