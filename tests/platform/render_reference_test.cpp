// The fast kernels against the reference kernels on random pictures, placements and blend
// states, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/renderer_raster.h"
#include "render_support.h"

namespace tova::test {
namespace {

namespace raster = platform::raster;
using platform::BlendMode;

// Random pictures and blend states from a seeded mt19937, so each test sees the same cases on
// every run and failures reproduce.
class RandomPictures {
 public:
  explicit RandomPictures(uint32_t seed) : rng_(seed) {}

  // Inclusive bounds on both ends; a fresh distribution per call keeps draws independent of
  // earlier ranges.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // Sizes that cover whole blocks of eight and the tails after them.
  Picture Make(int maxW, int maxH) {
    // Both sides are at least 1, so every picture has pixels.
    Picture p{Between(1, maxW), Between(1, maxH), {}};
    p.bgra.resize(static_cast<size_t>(p.width) * p.height * 4);
    // Alpha patterns: random, only 0 and 255 in runs (the kernels' shortcuts), or opaque.
    int pattern = Between(0, 2);
    for (size_t i = 0; i < p.bgra.size(); i += 4) {
      for (int k = 0; k < 3; ++k) p.bgra[i + k] = static_cast<uint8_t>(Between(0, 255));
      if (pattern == 0) p.bgra[i + 3] = static_cast<uint8_t>(Between(0, 255));
      else if (pattern == 1) p.bgra[i + 3] = (i / 4 / 9) % 3 == 0 ? 0 : (i / 4 / 9) % 3 == 1 ? 255 : Between(0, 255);
      else p.bgra[i + 3] = 255;
    }
    return p;
  }

  // Half of the parameters come from the edge values 0, 1, 127, 128, 254 and 255. The other half
  // are uniform over 0..255.
  raster::Blend MakeBlend() {
    const int params[] = {0, 1, 127, 128, 254, 255};
    raster::Blend b;
    b.mode = Between(0, 1) ? BlendMode::Alpha : BlendMode::None;
    b.param = Between(0, 1) ? params[Between(0, 5)] : Between(0, 255);
    b.trans = Between(0, 1) != 0;
    return b;
  }

 private:
  std::mt19937 rng_;
};

// Points into the Picture's own buffer, so the kernel writes straight into it. The picture must
// not be resized while the Surface is in use.
raster::Surface SurfaceOf(Picture& p) { return raster::Surface{p.bgra.data(), p.width, p.height}; }
raster::Source SourceOf(const Picture& p) { return raster::Source{p.bgra.data(), p.width, p.height}; }

std::string Describe(const raster::Blend& b) {
  return "mode " + std::to_string(static_cast<int>(b.mode)) + " param " + std::to_string(b.param) + " trans " +
         std::to_string(b.trans);
}

// Each case gives both kernels the same copy of the destination and the same inputs. Widths and
// heights of -1 and 0 cover empty rectangles, and placements run well past every edge. One Scratch
// is reused across all iterations, so a result must not depend on what an earlier call left in it.
TEST(RenderReference, RectDrawsMatch) {
  RandomPictures random(1);
  raster::Scratch scratch;
  for (int i = 0; i < 400; ++i) {
    Picture dst = random.Make(48, 12);
    Picture src = random.Make(40, 10);
    Picture expected = dst;
    int x = random.Between(-45, 50), y = random.Between(-12, 14);
    int sx = random.Between(-5, 10), sy = random.Between(-3, 5);
    int w = random.Between(-1, 45), h = random.Between(-1, 12);
    raster::Blend b = random.MakeBlend();
    raster::ref::DrawRect(SurfaceOf(expected), SourceOf(src), x, y, sx, sy, w, h, b);
    raster::fast::DrawRect(SurfaceOf(dst), SourceOf(src), x, y, sx, sy, w, h, b, scratch);
    ASSERT_TRUE(FramesEqual("ref-rect-" + std::to_string(i), dst, expected)) << Describe(b);
  }
}

TEST(RenderReference, StretchedDrawsMatch) {
  RandomPictures random(2);
  raster::Scratch scratch;
  for (int i = 0; i < 400; ++i) {
    Picture dst = random.Make(48, 24);
    Picture src = random.Make(30, 12);
    Picture expected = dst;
    int x1 = random.Between(-30, 40), y1 = random.Between(-20, 20);
    // Shrinking, 1:1 and enlarging, including to a single pixel.
    int x2 = random.Between(0, 3) == 0 ? x1 + src.width : x1 + random.Between(0, 90);
    int y2 = random.Between(0, 3) == 0 ? y1 + src.height : y1 + random.Between(0, 40);
    raster::Blend b = random.MakeBlend();
    raster::ref::DrawStretched(SurfaceOf(expected), SourceOf(src), x1, y1, x2, y2, b);
    raster::fast::DrawStretched(SurfaceOf(dst), SourceOf(src), x1, y1, x2, y2, b, scratch);
    ASSERT_TRUE(FramesEqual("ref-stretch-" + std::to_string(i), dst, expected))
        << Describe(b) << " rect " << x1 << "," << y1 << "-" << x2 << "," << y2 << " from " << src.width << "x"
        << src.height;
  }
}

// Corners are independent, so x2 or y2 may lie before x1 or y1, giving reversed and empty boxes as
// well as ones off any side.
TEST(RenderReference, BoxesMatch) {
  RandomPictures random(3);
  raster::Scratch scratch;
  for (int i = 0; i < 300; ++i) {
    Picture dst = random.Make(48, 12);
    Picture expected = dst;
    int x1 = random.Between(-10, 50), y1 = random.Between(-5, 14);
    int x2 = random.Between(-10, 60), y2 = random.Between(-5, 16);
    auto r = static_cast<uint8_t>(random.Between(0, 255)), g = static_cast<uint8_t>(random.Between(0, 255)),
         bl = static_cast<uint8_t>(random.Between(0, 255));
    raster::Blend b = random.MakeBlend();
    raster::ref::FillBox(SurfaceOf(expected), x1, y1, x2, y2, r, g, bl, b);
    raster::fast::FillBox(SurfaceOf(dst), x1, y1, x2, y2, r, g, bl, b, scratch);
    ASSERT_TRUE(FramesEqual("ref-box-" + std::to_string(i), dst, expected)) << Describe(b);
  }
}

TEST(RenderReference, RuleDrawsMatch) {
  RandomPictures random(4);
  raster::Scratch scratch;
  const int borders[] = {0, 1, 64, 128, 200, 255};
  // Range 0 is included in the fixed values, so both kernels meet the degenerate range too.
  const int ranges[] = {0, 1, 2, 64, 255};
  for (int i = 0; i < 400; ++i) {
    Picture dst = random.Make(48, 12);
    Picture src = random.Make(40, 10);
    Picture rule = random.Make(40, 10);
    // Rules with long runs of 0 and 255 weights reach the kernel's shortcuts.
    if (random.Between(0, 1)) {
      // Pixel index / 10 alternates runs of rule value 0 and 255 in the blue byte; the other
      // channels stay random.
      for (size_t k = 0; k < rule.bgra.size(); k += 4) rule.bgra[k] = (k / 4 / 10) % 2 ? 255 : 0;
    }
    Picture expected = dst;
    int x = random.Between(-40, 50), y = random.Between(-10, 12);
    int border = random.Between(0, 1) ? borders[random.Between(0, 5)] : random.Between(0, 255);
    int range = random.Between(0, 1) ? ranges[random.Between(0, 4)] : random.Between(0, 255);
    raster::Blend b = random.MakeBlend();
    raster::ref::DrawRuled(SurfaceOf(expected), SourceOf(src), SourceOf(rule), x, y, border, range, b);
    raster::fast::DrawRuled(SurfaceOf(dst), SourceOf(src), SourceOf(rule), x, y, border, range, b, scratch);
    ASSERT_TRUE(FramesEqual("ref-rule-" + std::to_string(i), dst, expected))
        << Describe(b) << " border " << border << " range " << range;
  }
}

TEST(RenderReference, ExtremeCoordinatesMatchAndStayInside) {
  // Placements and rectangles at the ends of the int range (the sanitizer build checks for
  // overflow on the way).
  RandomPictures random(5);
  raster::Scratch scratch;
  // The ends of the int range and values near them. Halving and thirding them gives further
  // corners, and the rectangle draws use INT32_MAX for width and height. All four draws go into
  // one picture, which is compared once per pair.
  const int far[] = {INT32_MIN, INT32_MIN + 1, -1000000, -1, 0, 7, 1000000, INT32_MAX - 1, INT32_MAX};
  Picture src = random.Make(16, 16);
  for (int a : far) {
    for (int b : far) {
      Picture dst = random.Make(20, 10), expected = dst;
      raster::Blend blend{BlendMode::Alpha, 200, true};
      raster::ref::DrawStretched(SurfaceOf(expected), SourceOf(src), a, a / 2, b, b / 3, blend);
      raster::fast::DrawStretched(SurfaceOf(dst), SourceOf(src), a, a / 2, b, b / 3, blend, scratch);
      raster::ref::DrawRect(SurfaceOf(expected), SourceOf(src), a, b, b, a, INT32_MAX, INT32_MAX, blend);
      raster::fast::DrawRect(SurfaceOf(dst), SourceOf(src), a, b, b, a, INT32_MAX, INT32_MAX, blend, scratch);
      raster::ref::FillBox(SurfaceOf(expected), a, b, b, a, 1, 2, 3, blend);
      raster::fast::FillBox(SurfaceOf(dst), a, b, b, a, 1, 2, 3, blend, scratch);
      raster::ref::DrawRuled(SurfaceOf(expected), SourceOf(src), SourceOf(src), a, b, 100, 64, blend);
      raster::fast::DrawRuled(SurfaceOf(dst), SourceOf(src), SourceOf(src), a, b, 100, 64, blend, scratch);
      ASSERT_TRUE(FramesEqual("ref-extreme", dst, expected)) << a << " " << b;
    }
  }
}

// Pixel m of the rule holds value m. The source alpha is 0, so only the rule and the blend decide.
// Parameter 255 runs in mode None and 99 in Alpha mode, each at ranges 0..255.
TEST(RenderReference, RuleDrawsMatchForEveryRangeAndRuleValue) {
  // A rule holding every value once, drawn at every range with a few borders and parameters:
  // the fast kernel's division-free opacity must agree everywhere.
  Picture rule{256, 1, std::vector<uint8_t>(256 * 4)};
  for (int m = 0; m < 256; ++m) rule.bgra[m * 4] = static_cast<uint8_t>(m);
  Picture src = SolidPicture(256, 1, {200, 100, 50, 0});
  raster::Scratch scratch;
  for (int range = 0; range < 256; ++range) {
    for (int border : {0, 77, 128, 255}) {
      for (int param : {255, 99}) {
        raster::Blend b{param == 255 ? BlendMode::None : BlendMode::Alpha, param, false};
        Picture dst = SolidPicture(256, 1, {0, 0, 0, 255}), expected = dst;
        raster::ref::DrawRuled(SurfaceOf(expected), SourceOf(src), SourceOf(rule), 0, 0, border, range, b);
        raster::fast::DrawRuled(SurfaceOf(dst), SourceOf(src), SourceOf(rule), 0, 0, border, range, b, scratch);
        ASSERT_EQ(dst.bgra, expected.bgra) << "range " << range << " border " << border << " param " << param;
      }
    }
  }
}

// Over a destination of 77 in every byte, the expected byte is (s * w + 77 * (255 - w) + 127) /
// 255. Alpha is blended as if the source alpha were 255. For example w = 128 and s = 200 gives
// (25600 + 9779 + 127) / 255 = 139.
TEST(RenderReference, EveryWeightOfTheRowKernelMatchesTheFormula) {
  // 256 pixels with every alpha (and colours that run both ways), over a grey destination,
  // at every constant weight and at every source alpha.
  std::vector<uint8_t> src(256 * 4);
  for (int a = 0; a < 256; ++a) {
    src[a * 4 + 0] = static_cast<uint8_t>(a);
    src[a * 4 + 1] = static_cast<uint8_t>(255 - a);
    src[a * 4 + 2] = 200;
    src[a * 4 + 3] = static_cast<uint8_t>(a);
  }
  auto expected = [&](int pixel, int w) {
    std::vector<uint8_t> out(4);
    for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>((src[pixel * 4 + k] * w + 77 * (255 - w) + 127) / 255);
    out[3] = static_cast<uint8_t>((255 * w + 77 * (255 - w) + 127) / 255);
    return out;
  };
  for (int w = 0; w < 256; ++w) {
    std::vector<uint8_t> fast(256 * 4, 77), ref;
    // Constant mode applies the same weight w to every pixel, whatever its own alpha.
    raster::fast::BlendRow(fast.data(), src.data(), 256, raster::RowWeight::Constant, w);
    for (int a = 0; a < 256; ++a) {
      std::vector<uint8_t> one = expected(a, w);
      ref.insert(ref.end(), one.begin(), one.end());
    }
    ASSERT_EQ(fast, ref) << "weight " << w;
  }
  std::vector<uint8_t> fast(256 * 4, 77), ref;
  // In SourceAlpha mode with parameter 255, each pixel's weight is its own alpha. Pixel a must
  // therefore match the formula at w = a.
  raster::fast::BlendRow(fast.data(), src.data(), 256, raster::RowWeight::SourceAlpha, 255);
  for (int a = 0; a < 256; ++a) {
    std::vector<uint8_t> one = expected(a, a);
    ref.insert(ref.end(), one.begin(), one.end());
  }
  EXPECT_EQ(fast, ref);
}

}  // namespace
}  // namespace tova::test
