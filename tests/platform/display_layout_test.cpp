#include "platform/display_layout.h"

#include <gtest/gtest.h>

namespace tova::platform {
namespace {

void ExpectRect(const Rect& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.w, w);
  EXPECT_EQ(r.h, h);
}

TEST(DisplayLayout, GameAreaFitsWithAspectKeptAndCentred) {
  // Exact fit below a 20-point strip.
  ExpectRect(FitGameArea(Rect{0, 20, 640, 480}, 640, 480), 0, 20, 640, 480);
  // Twice the size.
  ExpectRect(FitGameArea(Rect{0, 20, 1280, 960}, 640, 480), 0, 20, 1280, 960);
  // A 16:9 display showing a 4:3 game: bars left and right.
  ExpectRect(FitGameArea(Rect{0, 0, 1920, 1080}, 800, 600), 240, 0, 1440, 1080);
  // A 16:10 display showing a 16:9 game: bars top and bottom.
  ExpectRect(FitGameArea(Rect{0, 0, 1280, 800}, 1280, 720), 0, 40, 1280, 720);
  // Degenerate area.
  ExpectRect(FitGameArea(Rect{5, 7, 0, 100}, 640, 480), 5, 7, 0, 0);
}

TEST(DisplayLayout, WindowPointsMapToGamePixels) {
  struct Case {
    Rect view;
    Point game;  // game screen size
    Point window;
    Point expected;
  };
  const Point vga{640, 480}, svga{800, 600}, hd{1280, 720};
  const Case cases[] = {
      // Unscaled window: only the strip is taken off.
      {{0, 20, 640, 480}, vga, {0, 20}, {0, 0}},
      {{0, 20, 640, 480}, vga, {639, 499}, {639, 479}},
      {{0, 20, 640, 480}, vga, {100, 0}, {100, -20}},  // on the strip: above the game screen
      {{0, 20, 640, 480}, vga, {100, 19}, {100, -1}},
      {{0, 20, 640, 480}, vga, {640, 500}, {640, 480}},  // just past the far corner
      // Window at twice the size: the scale is undone.
      {{0, 20, 1280, 960}, vga, {1279, 979}, {639, 479}},
      {{0, 20, 1280, 960}, vga, {3, 21}, {1, 0}},
      // Half size: every point covers two pixels.
      {{0, 20, 320, 240}, vga, {160, 140}, {320, 240}},
      // Letterboxed on a display: the bars map outside the game screen.
      {{240, 0, 1440, 1080}, svga, {240, 0}, {0, 0}},
      {{240, 0, 1440, 1080}, svga, {239, 540}, {-1, 300}},
      {{240, 0, 1440, 1080}, svga, {0, 0}, {-134, 0}},
      {{240, 0, 1440, 1080}, svga, {1679, 1079}, {799, 599}},
      {{0, 40, 1280, 720}, hd, {10, 39}, {10, -1}},
  };
  for (const Case& c : cases) {
    Point got = WindowToGame(c.view, c.game.x, c.game.y, c.window);
    EXPECT_EQ(got.x, c.expected.x) << "window " << c.window.x << "," << c.window.y;
    EXPECT_EQ(got.y, c.expected.y) << "window " << c.window.x << "," << c.window.y;
  }
}

TEST(DisplayLayout, WindowSizeAndScaleRoundTrip) {
  Point size = WindowSizeForScale(1280, 720, 768.0 / 784.0, kMenuStripHeight);
  EXPECT_EQ(size.x, 1254);
  EXPECT_EQ(size.y, 705 + kMenuStripHeight);
  EXPECT_EQ(WindowSizeForScale(640, 480, 1.0, 20).y, 500);
  EXPECT_EQ(WindowSizeForScale(640, 480, 0.0, 20).x, 640);  // a bad rate counts as 1.0
  Rect view = FitGameArea(Rect{0, 20, 1280, 960}, 640, 480);
  EXPECT_DOUBLE_EQ(ScaleOfView(view, 640), 2.0);
}

TEST(FramePacer, SleepsToTheNextPeriodAndRestartsWhenFarBehind) {
  FramePacer pacer;
  pacer.SetRefreshHz(50);  // 20 000 us
  EXPECT_EQ(pacer.EndFrame(1000), 20000);   // first frame: a whole period
  EXPECT_EQ(pacer.EndFrame(21000 + 5000), 15000);  // work took 5 ms
  EXPECT_EQ(pacer.EndFrame(41000 + 25000), 0);     // 5 ms late: no sleep, schedule kept
  EXPECT_EQ(pacer.EndFrame(70000), 11000);         // catches up with the kept schedule
  EXPECT_EQ(pacer.EndFrame(200000), 0);            // far behind: restart from now
  EXPECT_EQ(pacer.EndFrame(200000), 20000);
}

TEST(FramePacer, AFrameMayStartEarlyOnlyWhenNotAlreadyAhead) {
  FramePacer pacer;
  pacer.SetRefreshHz(50);
  ASSERT_EQ(pacer.EndFrame(0), 20000);     // next slot at 20 000
  EXPECT_TRUE(pacer.MayStartEarly(5000));  // a click at 5 ms: that frame comes now
  ASSERT_EQ(pacer.EndFrame(8000), 32000);  // the slot after stays at 40 000
  EXPECT_FALSE(pacer.MayStartEarly(9000));  // a second press before 20 000 waits for its slot
  EXPECT_TRUE(pacer.MayStartEarly(20000));
}

TEST(VsyncProbe, PresentsThatReturnEarlyMeanNoSync) {
  VsyncProbe held;
  for (int i = 0; i < 100; ++i) held.AddGap(16600, 16666);
  EXPECT_TRUE(held.Effective());

  VsyncProbe early;
  for (int i = 0; i < VsyncProbe::kSamples - 1; ++i) early.AddGap(500, 16666);
  EXPECT_TRUE(early.Effective());  // not enough samples yet
  early.AddGap(500, 16666);
  EXPECT_FALSE(early.Effective());
  early.AddGap(16666, 16666);
  EXPECT_FALSE(early.Effective());  // once off, stays off
}

}  // namespace
}  // namespace tova::platform
