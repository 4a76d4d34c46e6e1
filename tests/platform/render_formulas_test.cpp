// The drawing formulas at their edges, through the renderer's public calls.
#include <gtest/gtest.h>

#include "platform/renderer.h"
#include "platform/renderer_raster.h"
#include "render_support.h"

namespace tova::test {
namespace {

using platform::BlendMode;
using platform::kBackBuffer;
using platform::Renderer;
using platform::Rgb;

TEST(RenderFormulas, Div255IsRoundedDivisionForEveryProductOfTwoBytes) {
  for (uint32_t v = 0; v <= 255 * 255; ++v) ASSERT_EQ(platform::raster::Div255(v), (v + 127) / 255) << v;
}

// One source pixel drawn over one destination pixel of a graphic target.
struct BlendCase {
  BlendMode mode;
  int param;
  bool trans;
  Bgra source;
  Bgra destination;
  Bgra expected;
};

TEST(RenderFormulas, BlendOfOnePixel) {
  const Bgra d{10, 20, 30, 40};
  const BlendCase cases[] = {
      // Mode None: the parameter does not count; without the trans flag the alpha does not either.
      {BlendMode::None, 0, false, {200, 100, 50, 0}, d, {200, 100, 50, 255}},
      {BlendMode::None, 0, true, {200, 100, 50, 0}, d, d},
      {BlendMode::None, 0, true, {200, 100, 50, 255}, d, {200, 100, 50, 255}},
      {BlendMode::None, 0, true, {200, 100, 50, 128}, {10, 20, 30, 0}, {105, 60, 40, 128}},
      {BlendMode::None, 0, true, {200, 100, 50, 128}, d, {105, 60, 40, 148}},
      // Alpha mode: parameter 0 leaves the destination, 255 with an opaque source gives the source.
      {BlendMode::Alpha, 0, false, {200, 100, 50, 255}, d, d},
      {BlendMode::Alpha, 0, true, {200, 100, 50, 255}, d, d},
      {BlendMode::Alpha, 255, false, {200, 100, 50, 0}, d, {200, 100, 50, 255}},
      {BlendMode::Alpha, 255, true, {200, 100, 50, 255}, d, {200, 100, 50, 255}},
      {BlendMode::Alpha, 255, true, {200, 100, 50, 0}, d, d},
      {BlendMode::Alpha, 128, false, {200, 100, 50, 7}, d, {105, 60, 40, 148}},
      {BlendMode::Alpha, 128, true, {200, 100, 50, 255}, d, {105, 60, 40, 148}},
      // Source alpha 128 times parameter 128: weight (128 * 128 + 127) / 255 = 64.
      {BlendMode::Alpha, 128, true, {200, 100, 50, 128}, d, {58, 40, 35, 94}},
  };
  for (const BlendCase& c : cases) {
    Renderer r(4, 4);
    int source = MakeGraphicOf(r, 1, 1, [&](int, int) { return c.source; });
    int target = MakeGraphicOf(r, 1, 1, [&](int, int) { return c.destination; });
    ASSERT_TRUE(r.SetDrawTarget(target));
    r.SetBlendMode(c.mode, c.param);
    ASSERT_TRUE(r.DrawGraphic(source, 0, 0, c.trans));
    EXPECT_EQ(PixelOf(GraphicPicture(r, target), 0, 0), c.expected)
        << "mode " << static_cast<int>(c.mode) << " param " << c.param << " trans " << c.trans << " source alpha "
        << int{c.source[3]};
  }
}

TEST(RenderFormulas, ClearGivesOpaqueBlackBackBufferAndTransparentGraphic) {
  Renderer r(3, 2);
  int g = MakeGraphicOf(r, 2, 2, [](int, int) { return Bgra{9, 9, 9, 9}; });
  r.SetBlendMode(BlendMode::Alpha, 7);  // clearing does not blend
  ASSERT_TRUE(r.SetDrawTarget(g));
  ASSERT_TRUE(r.Clear());
  EXPECT_TRUE(FramesEqual("clear-graphic", GraphicPicture(r, g), SolidPicture(2, 2, {0, 0, 0, 0})));
  ASSERT_TRUE(r.SetDrawTarget(kBackBuffer));
  r.SetBlendMode(BlendMode::None, 255);
  ASSERT_TRUE(r.DrawGraphic(MakeGraphicOf(r, 3, 2, [](int, int) { return Bgra{1, 2, 3, 255}; }), 0, 0, false));
  r.SetBlendMode(BlendMode::Alpha, 7);
  ASSERT_TRUE(r.Clear());
  EXPECT_TRUE(FramesEqual("clear-back-buffer", BackBufferPicture(r), SolidPicture(3, 2, {0, 0, 0, 255})));
}

// Distinct opaque pixels, so every landing place shows where it came from.
Bgra Marker(int x, int y) { return Bgra{static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y), 7, 255}; }

TEST(RenderFormulas, DrawIsClippedAtEverySide) {
  const int w = 8, h = 6;
  struct Place {
    int x, y;
  } const places[] = {{-2, -1}, {6, -1}, {-2, 4}, {6, 4}, {2, 1}, {-5, 0}, {8, 0}, {0, -3}, {0, 6}, {-1000000, 5}};
  for (const Place& p : places) {
    Renderer r(w, h);
    int g = MakeGraphicOf(r, 5, 3, Marker);
    ASSERT_TRUE(r.Clear());
    ASSERT_TRUE(r.DrawGraphic(g, p.x, p.y, true));
    Picture expected = SolidPicture(w, h, {0, 0, 0, 255});
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        if (p.x + x >= 0 && p.x + x < w && p.y + y >= 0 && p.y + y < h) SetPixel(expected, p.x + x, p.y + y, Marker(x, y));
      }
    }
    EXPECT_TRUE(FramesEqual("clip-" + std::to_string(p.x) + "-" + std::to_string(p.y), BackBufferPicture(r), expected));
  }
}

TEST(RenderFormulas, CutRectangleIsCutToTheGraphicAndKeepsPixelPlaces) {
  Renderer r(8, 8);
  int g = MakeGraphicOf(r, 4, 4, Marker);
  ASSERT_TRUE(r.Clear());
  // Source (-1, -1, 3, 3) at (2, 2): only source (0..1, 0..1) exists; (0, 0) lands on (3, 3).
  ASSERT_TRUE(r.DrawGraphicRect(g, -1, -1, 3, 3, 2, 2, false));
  // Source (3, 2, 5, 1) at (0, 7): only (3, 2) exists.
  ASSERT_TRUE(r.DrawGraphicRect(g, 3, 2, 5, 1, 0, 7, false));
  Picture expected = SolidPicture(8, 8, {0, 0, 0, 255});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) SetPixel(expected, 3 + x, 3 + y, Marker(x, y));
  }
  SetPixel(expected, 0, 7, Marker(3, 2));
  EXPECT_TRUE(FramesEqual("cut-rect", BackBufferPicture(r), expected));
}

TEST(RenderFormulas, StretchOneToOneIsAnExactCopy) {
  Renderer r(7, 5);
  int g = MakeGraphicOf(r, 5, 3, [](int x, int y) { return Bgra{uint8_t(x * 50), uint8_t(y * 90), uint8_t(x * y), 255}; });
  ASSERT_TRUE(r.Clear());
  ASSERT_TRUE(r.DrawGraphic(g, 1, 1, false));
  Picture plain = BackBufferPicture(r);
  ASSERT_TRUE(r.Clear());
  ASSERT_TRUE(r.DrawStretched(g, 1, 1, 6, 4, false));
  EXPECT_TRUE(FramesEqual("stretch-1to1", BackBufferPicture(r), plain));
}

TEST(RenderFormulas, StretchToOnePixelSamplesTheCentre) {
  Renderer r(1, 1);
  // Blue bytes 0, 100 / 200, 255: both taps at fraction 128, so h = 50 and 228, then 139.
  const uint8_t blue[2][2] = {{0, 100}, {200, 255}};
  int g = MakeGraphicOf(r, 2, 2, [&](int x, int y) { return Bgra{blue[y][x], 0, 0, 255}; });
  ASSERT_TRUE(r.DrawStretched(g, 0, 0, 1, 1, false));
  EXPECT_EQ(PixelOf(BackBufferPicture(r), 0, 0), (Bgra{139, 0, 0, 255}));
}

TEST(RenderFormulas, StretchToTwiceInterpolatesBetweenCentres) {
  Renderer r(4, 3);
  int g = MakeGraphicOf(r, 2, 1, [](int x, int) { return Bgra{uint8_t(x * 255), 0, 0, 255}; });
  ASSERT_TRUE(r.DrawStretched(g, 0, 0, 4, 3, false));
  Picture actual = BackBufferPicture(r);
  const uint8_t expected[4] = {0, 64, 191, 255};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(actual, x, y)[0], expected[x]) << x << "," << y;
  }
}

TEST(RenderFormulas, ClippingAStretchDoesNotMoveItsSamples) {
  auto random = [](int x, int y) { return Bgra{uint8_t(x * 37 + y * 11), uint8_t(x * y * 5), uint8_t(y * 29), 255}; };
  Renderer whole(40, 30);
  int g = MakeGraphicOf(whole, 9, 7, random);
  ASSERT_TRUE(whole.DrawStretched(g, 0, 0, 40, 30, false));
  Picture full = BackBufferPicture(whole);
  // The same rectangle, shifted so that 13 columns and 11 rows fall off the top-left.
  Renderer part(27, 19);
  int h = MakeGraphicOf(part, 9, 7, random);
  ASSERT_TRUE(part.DrawStretched(h, -13, -11, 27, 19, false));
  Picture expected{27, 19, {}};
  for (int y = 11; y < 30; ++y) {
    expected.bgra.insert(expected.bgra.end(), full.bgra.begin() + (y * 40 + 13) * 4, full.bgra.begin() + (y * 40 + 40) * 4);
  }
  EXPECT_TRUE(FramesEqual("stretch-clipped", BackBufferPicture(part), expected));
}

TEST(RenderFormulas, EmptyOrReversedStretchDrawsNothing) {
  Renderer r(4, 4);
  int g = MakeGraphicOf(r, 2, 2, [](int, int) { return Bgra{255, 255, 255, 255}; });
  ASSERT_TRUE(r.Clear());
  EXPECT_TRUE(r.DrawStretched(g, 3, 0, 1, 4, false));
  EXPECT_TRUE(r.DrawStretched(g, 0, 2, 4, 2, false));
  EXPECT_TRUE(FramesEqual("stretch-empty", BackBufferPicture(r), SolidPicture(4, 4, {0, 0, 0, 255})));
}

TEST(RenderFormulas, FilledAndOutlineBoxes) {
  Renderer r(6, 5);
  ASSERT_TRUE(r.Clear());
  r.SetBlendMode(BlendMode::Alpha, 128);
  // Outline (1, 1)-(5, 5): the frame of a 4 x 4 box, each pixel blended once.
  ASSERT_TRUE(r.DrawBox(1, 1, 5, 5, Rgb{200, 100, 50}, false));
  // A filled box hanging off the left edge, x2 and y2 exclusive.
  ASSERT_TRUE(r.DrawBox(-3, 0, 1, 1, Rgb{255, 255, 255}, true));
  Picture expected = SolidPicture(6, 5, {0, 0, 0, 255});
  const Bgra frame{25, 50, 100, 255};  // (c * 128 + 127) / 255 over black
  for (int i = 1; i < 5; ++i) {
    SetPixel(expected, i, 1, frame);
    SetPixel(expected, i, 4, frame);
    SetPixel(expected, 1, i, frame);
    SetPixel(expected, 4, i, frame);
  }
  SetPixel(expected, 0, 0, {128, 128, 128, 255});
  EXPECT_TRUE(FramesEqual("boxes", BackBufferPicture(r), expected));
}

TEST(RenderFormulas, RuleOpacityFollowsBorderAndRange) {
  using platform::raster::RuleOpacity;
  struct Case {
    int m, border, range, expected;
  } const cases[] = {
      // Border 0 shows the whole snapshot at either range.
      {0, 0, 1, 255}, {255, 0, 1, 255}, {0, 0, 64, 255}, {255, 0, 64, 255},
      // Border 255: all but the highest rule value give way.
      {254, 255, 1, 0}, {255, 255, 1, 1}, {254, 255, 64, 0}, {255, 255, 64, 1},
      // Range 64, border 128: c = -376, so m <= 95 gives 0 and m >= 161 gives 255.
      {0, 128, 64, 0}, {95, 128, 64, 0}, {96, 128, 64, 2}, {160, 128, 64, 254}, {161, 128, 64, 255}, {255, 128, 64, 255},
      // Range 1 is a hard edge around the border.
      {127, 128, 1, 0}, {128, 128, 1, 128}, {129, 128, 1, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleOpacity(c.m, c.border, c.range), c.expected) << "m " << c.m << " border " << c.border << " range " << c.range;
  }
}

TEST(RenderFormulas, RuleDrawIgnoresTheGraphicsAlphaAndUsesTheRuleValue) {
  Renderer r(256, 2);
  // A snapshot whose alpha is 0 everywhere: the rule alone decides.
  int snapshot = MakeGraphicOf(r, 256, 2, [](int, int) { return Bgra{200, 150, 100, 0}; });
  int image = r.CreatePaletteImage(256, 1);
  for (int x = 0; x < 256; ++x) r.SoftImagePixels(image)[x] = static_cast<uint8_t>(x);
  int rule = r.MakeRuleGraphic(image);
  ASSERT_TRUE(r.Clear());
  ASSERT_TRUE(r.DrawRuled(snapshot, 0, 0, rule, 128, 64));
  Picture actual = BackBufferPicture(r);
  EXPECT_EQ(PixelOf(actual, 95, 0), (Bgra{0, 0, 0, 255}));
  EXPECT_EQ(PixelOf(actual, 96, 0), (Bgra{2, 1, 1, 255}));  // weight 2 of 255
  EXPECT_EQ(PixelOf(actual, 161, 0), (Bgra{200, 150, 100, 255}));
  // The rule is one row high: the second row is outside it and not drawn.
  EXPECT_EQ(PixelOf(actual, 200, 1), (Bgra{0, 0, 0, 255}));
}

TEST(RenderFormulas, RuleDrawInAlphaModeScalesTheOpacity) {
  Renderer r(2, 1);
  int snapshot = MakeGraphicOf(r, 2, 1, [](int, int) { return Bgra{255, 255, 255, 255}; });
  int image = r.CreatePaletteImage(2, 1);
  r.SoftImagePixels(image)[1] = 255;
  int rule = r.MakeRuleGraphic(image);
  ASSERT_TRUE(r.Clear());
  r.SetBlendMode(BlendMode::Alpha, 128);
  ASSERT_TRUE(r.DrawRuled(snapshot, 0, 0, rule, 0, 1));
  // Border 0 gives t = 255 everywhere, times 128 / 255.
  EXPECT_TRUE(FramesEqual("rule-alpha", BackBufferPicture(r), SolidPicture(2, 1, {128, 128, 128, 255})));
}

TEST(RenderFormulas, CaptureCopiesAnInsideRectangleOfTheSameSize) {
  Renderer r(6, 4);
  int g = MakeGraphicOf(r, 6, 4, Marker);
  ASSERT_TRUE(r.DrawGraphic(g, 0, 0, false));
  int snapshot = r.MakeEmptyGraphic(3, 2);
  ASSERT_TRUE(r.CaptureBackBuffer(2, 1, 5, 3, snapshot));
  Picture expected{3, 2, {}};
  expected.bgra.resize(3 * 2 * 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) SetPixel(expected, x, y, Marker(x + 2, y + 1));
  }
  EXPECT_TRUE(FramesEqual("capture", GraphicPicture(r, snapshot), expected));
  EXPECT_FALSE(r.CaptureBackBuffer(0, 0, 4, 2, snapshot));   // wrong size
  EXPECT_FALSE(r.CaptureBackBuffer(4, 3, 7, 5, snapshot));   // outside the back buffer
  EXPECT_FALSE(r.CaptureBackBuffer(-1, 0, 2, 2, snapshot));  // outside the back buffer
  EXPECT_FALSE(r.CaptureBackBuffer(0, 0, 3, 2, 99));         // no such graphic
}

TEST(RenderFormulas, BadHandlesAndSelfDrawsFail) {
  Renderer r(4, 4);
  int g = r.MakeEmptyGraphic(2, 2);
  EXPECT_FALSE(r.DrawGraphic(-1, 0, 0, true));
  EXPECT_FALSE(r.DrawGraphic(g + 1, 0, 0, true));
  EXPECT_FALSE(r.DrawStretched(-1, 0, 0, 2, 2, true));
  EXPECT_FALSE(r.DrawRuled(g, 0, 0, -1, 0, 1));
  EXPECT_FALSE(r.SetDrawTarget(g + 1));
  ASSERT_TRUE(r.SetDrawTarget(g));
  EXPECT_FALSE(r.DrawGraphic(g, 0, 0, true));
  EXPECT_TRUE(r.DrawBox(0, 0, 1, 1, Rgb{1, 2, 3}, true));
  EXPECT_TRUE(r.DeleteGraphic(g));
  EXPECT_EQ(r.DrawTarget(), kBackBuffer);  // deleting the target falls back to the back buffer
}

}  // namespace
}  // namespace tova::test
