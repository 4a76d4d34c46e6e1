// Placing rendered glyphs into cells and the outline filter that makes the alpha plane.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "text/font_set_raster.h"

namespace tova {
namespace {

// A 3 × 2 outline bitmap with rows padded to 4 bytes.
platform::GlyphImage SmallOutline(std::vector<uint8_t>& storage, int originX, int originY) {
  storage = {0, 1, 63, 99, 64, 32, 16, 99};  // the padding bytes (99) must not be drawn
  platform::GlyphImage glyph;
  glyph.width = 3;
  glyph.height = 2;
  glyph.pitch = 4;
  glyph.originX = originX;
  glyph.originY = originY;
  glyph.pixels = storage.data();
  return glyph;
}

TEST(PlaceOutlineGlyph, SixtyFiveLevelsAtOriginAndAscentPlusTwo) {
  std::vector<uint8_t> storage;
  const platform::GlyphImage glyph = SmallOutline(storage, 1, 8);
  for (int offsetX : {0, 2}) {
    std::vector<uint8_t> cell(8 * 8, 0);
    PlaceOutlineGlyph(glyph, /*ascent=*/10, offsetX, cell.data(), 8, 8);
    // Top row = ascent - origin y + 2 = 4; left column = origin x (+2 for sized glyphs).
    std::vector<uint8_t> expected(8 * 8, 0);
    const int left = 1 + offsetX;
    const uint8_t levels[2][3] = {{0, 4, 252}, {255, 128, 64}};
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) expected[(4 + y) * 8 + left + x] = levels[y][x];
    }
    EXPECT_EQ(cell, expected) << "offset " << offsetX;
  }
}

TEST(PlaceOutlineGlyph, CutToTheCellAndOversizedBitmapsLeftBlank) {
  std::vector<uint8_t> storage;
  // Half outside the top-left corner: origin x -2, row 10 - 13 + 2 = -1.
  std::vector<uint8_t> cell(4 * 4, 0);
  PlaceOutlineGlyph(SmallOutline(storage, -2, 13), 10, 0, cell.data(), 4, 4);
  std::vector<uint8_t> expected(4 * 4, 0);
  expected[0] = 64;  // bitmap (2, 1) = level 16
  EXPECT_EQ(cell, expected);

  // Past the bottom-right corner.
  std::fill(cell.begin(), cell.end(), 0);
  PlaceOutlineGlyph(SmallOutline(storage, 3, 10), 10, 0, cell.data(), 4, 4);  // top = 2
  expected.assign(4 * 4, 0);
  expected[3 * 4 + 3] = 255;  // bitmap (0, 1) = level 64; the rest is cut off
  EXPECT_EQ(cell, expected);

  // More than 65536 bytes of bitmap: nothing at all is drawn.
  std::vector<uint8_t> big(256 * 257, 64);
  platform::GlyphImage huge;
  huge.width = 256;
  huge.height = 257;
  huge.pitch = 256;
  huge.pixels = big.data();
  huge.originY = 10;
  std::vector<uint8_t> target(16 * 16, 0);
  PlaceOutlineGlyph(huge, 10, 0, target.data(), 16, 16);
  EXPECT_EQ(target, std::vector<uint8_t>(16 * 16, 0));
  huge.height = 256;  // exactly 65536 bytes is still drawn
  PlaceOutlineGlyph(huge, 10, 0, target.data(), 16, 16);
  EXPECT_EQ(target[2 * 16], 255);  // top row 10 - 10 + 2
}

TEST(PlacePlainGlyph, CoverageAsDrawnAtTheOrigin) {
  std::vector<uint8_t> storage = {10, 200, 255, 7};
  platform::GlyphImage glyph;
  glyph.width = 2;
  glyph.height = 2;
  glyph.pitch = 2;
  glyph.originX = 1;
  glyph.originY = 5;
  glyph.pixels = storage.data();
  std::vector<uint8_t> cell(4 * 4, 0);
  PlacePlainGlyph(glyph, /*ascent=*/6, cell.data(), 4, 4);  // top row 6 - 5 = 1, no +2
  const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 10, 200, 0, 0, 255, 7, 0, 0, 0, 0, 0};
  EXPECT_EQ(cell, expected);
}

TEST(AlphaFilter, OnePassWeightsAndSaturation) {
  // A single full pixel in the middle of a 5 × 5 plane, k = 512.
  std::vector<uint8_t> src(25, 0), dst(25, 0xEE);
  src[12] = 255;
  AlphaFilterPass(src.data(), dst.data(), 5, 5, 512);
  const std::vector<uint8_t> expected = {
      0, 0,  0,   0,  0,  //
      0, 31, 63,  31, 0,  // corners: 512 × (255 / 2) >> 11; edges 512 × 255 >> 11
      0, 63, 127, 63, 0,  // centre: 512 × 2 × 255 >> 11
      0, 31, 63,  31, 0,  //
      0, 0,  0,   0,  0,
  };
  EXPECT_EQ(dst, expected);

  // A full plane saturates at 255 inside and stays 0 on the border.
  std::vector<uint8_t> full(25, 255);
  AlphaFilterPass(full.data(), dst.data(), 5, 5, 512);
  for (int i = 0; i < 25; ++i) {
    const bool border = i / 5 == 0 || i / 5 == 4 || i % 5 == 0 || i % 5 == 4;
    EXPECT_EQ(dst[i], border ? 0 : 255) << i;
  }
}

TEST(AlphaFilter, CornersAreHalvedOneByOne) {
  // Each corner 1 halves to 0; halving the corner sum instead would give 4 / 2 = 2.
  std::vector<uint8_t> src = {1, 0, 1, 0, 0, 0, 1, 0, 1};
  std::vector<uint8_t> dst(9, 0xEE);
  AlphaFilterPass(src.data(), dst.data(), 3, 3, 2048);
  EXPECT_EQ(dst[4], 0);
  src = {3, 0, 3, 0, 0, 0, 3, 0, 3};  // 3 / 2 = 1 per corner
  AlphaFilterPass(src.data(), dst.data(), 3, 3, 2048);
  EXPECT_EQ(dst[4], 4);
}

// The four passes, written out plainly from the rule.
std::vector<uint8_t> ReferenceAlpha(const std::vector<uint8_t>& intensity, int w, int h) {
  auto pass = [w, h](const std::vector<uint8_t>& s, int k) {
    std::vector<uint8_t> d(s.size(), 0);
    auto at = [&](int x, int y) { return static_cast<int>(s[y * w + x]); };
    for (int y = 1; y <= h - 2; ++y) {
      for (int x = 1; x <= w - 2; ++x) {
        int sum = at(x - 1, y - 1) / 2 + at(x, y - 1) + at(x + 1, y - 1) / 2 + at(x - 1, y) + 2 * at(x, y) +
                  at(x + 1, y) + at(x - 1, y + 1) / 2 + at(x, y + 1) + at(x + 1, y + 1) / 2;
        d[y * w + x] = static_cast<uint8_t>(std::min(255, (k * sum) >> 11));
      }
    }
    return d;
  };
  std::vector<uint8_t> t = pass(intensity, 512);
  std::vector<uint8_t> a = pass(t, 384);
  t = pass(a, 384);
  return pass(t, 384);
}

TEST(AlphaFilter, FourPassesMatchTheRule) {
  std::mt19937 random(7);
  const int w = 13, h = 17;
  std::vector<uint8_t> intensity(w * h);
  for (uint8_t& v : intensity) v = random() % 3 == 0 ? static_cast<uint8_t>(random()) : 0;
  std::vector<uint8_t> alpha(w * h, 0xEE), scratch;
  MakeAlphaPlane(intensity.data(), alpha.data(), w, h, scratch);
  EXPECT_EQ(alpha, ReferenceAlpha(intensity, w, h));
}

}  // namespace
}  // namespace tova
