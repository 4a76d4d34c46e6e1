// Rendering real glyphs: face resolution, placement by origin and ascent, the outline alpha and
// the glyph pixels written into images.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"
#include "platform/fonts.h"
#include "platform/sjis.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/font_set_draw.h"

namespace tova {
namespace {

using test::GuardedCanvas;

TEST(InstalledFonts, StandardNamesResolveToInstalledFreeFaces) {
  const std::vector<std::string> list = BuildFontList();
  for (const char* name : {kFaceMincho, kFaceGothic, kFaceMeiryo}) {
    EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << platform::SjisToUtf8(name);
    auto face = platform::ResolveFace(name, false);
    ASSERT_TRUE(face) << platform::SjisToUtf8(name);
    EXPECT_TRUE(face->exactName);
  }
  EXPECT_NE(platform::ResolveFace(kFaceMincho, false)->file, platform::ResolveFace(kFaceGothic, false)->file);
  // A listed name that is not one of the three resolves as itself.
  auto other = std::find_if(list.begin(), list.end(), [](const std::string& name) {
    return name != kFaceMincho && name != kFaceGothic && name != kFaceMeiryo;
  });
  if (other != list.end()) {
    EXPECT_TRUE(platform::ResolveFace(*other, false)->exactName);
  }

  auto unknown = platform::ResolveFace("No Such Face 12345", false);
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->exactName);
}

TEST(InstalledFonts, BoldUsesABoldFileOrSynthesises) {
  // Noto Sans CJK JP ships a bold weight; IPA Mincho has none.
  auto meiryoBold = platform::ResolveFace(kFaceMeiryo, true);
  ASSERT_TRUE(meiryoBold);
  EXPECT_FALSE(meiryoBold->synthesiseBold);
  EXPECT_NE(meiryoBold->file, platform::ResolveFace(kFaceMeiryo, false)->file);
  auto minchoBold = platform::ResolveFace(kFaceMincho, true);
  ASSERT_TRUE(minchoBold);
  EXPECT_TRUE(minchoBold->synthesiseBold);
}

struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int sum = 0;
};

InkBox Ink(const uint8_t* plane, int width, int height) {
  InkBox box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t v = plane[y * width + x];
      if (v == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      box.sum += v;
    }
  }
  return box;
}

TEST(RenderFontSet, GlyphsSitOnTheBaselineTwoRowsBelowTheAscent) {
  const int size = 20;
  // The modern face's "H" stands exactly on the baseline (the IPA letters float a little above).
  auto face = platform::FontFace::Open(kFaceMeiryo, PixelSizeForPoints(size), false);
  ASSERT_TRUE(face);
  for (GlyphRasterizer rasterizer : {GlyphRasterizer::Outline, GlyphRasterizer::PlainText}) {
    const FontSet set = RenderFontSet(FontSpec{kFaceMeiryo, size, false, rasterizer});
    const int w = set.cellWidth, h = set.cellHeight;
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 40);
    // "H" stands on the baseline: its last row is the one above it. Outlines are placed two rows
    // lower than plain text, which is drawn at (0, 0).
    const InkBox letter = Ink(set.Record('H'), w, h);
    const int baseline = face->Ascent() + (rasterizer == GlyphRasterizer::Outline ? 2 : 0);
    EXPECT_EQ(letter.bottom, baseline - 1);
    EXPECT_GT(letter.sum, 0);
    EXPECT_LE(letter.left, 4);

    // The alpha plane is a widened copy: it reaches past the ink and keeps the border clear.
    const uint8_t* alpha = set.Record('H') + set.PlaneSize();
    const InkBox halo = Ink(alpha, w, h);
    EXPECT_LT(halo.top, letter.top);
    EXPECT_GT(halo.bottom, letter.bottom);
    for (int x = 0; x < w; ++x) EXPECT_EQ(alpha[x] | alpha[(h - 1) * w + x], 0);
    for (int y = 0; y < h; ++y) EXPECT_EQ(alpha[y * w] | alpha[y * w + w - 1], 0);

    // Blank and never-rendered codes stay empty.
    for (uint32_t code : {0x20u, 0x8140u, 0x7Fu, 0xA0u, 0x817Fu, 0x85A0u}) {
      EXPECT_EQ(Ink(set.Record(code), w, h * 2).sum, 0) << std::hex << code;
    }
    EXPECT_GT(Ink(set.Record(0x82A0), w, h).sum, 0);  // あ
    EXPECT_GT(Ink(set.Record(0xB1), w, h).sum, 0);    // ｱ
  }
}

TEST(RenderFontSet, BoldHasMoreInk) {
  const FontSet regular = RenderFontSet(FontSpec{kFaceMincho, 12, false, GlyphRasterizer::Outline});
  const FontSet bold = RenderFontSet(FontSpec{kFaceMincho, 12, true, GlyphRasterizer::Outline});
  const int w = regular.cellWidth, h = regular.cellHeight;
  EXPECT_GT(Ink(bold.Record(0x8ABF), w, h).sum, Ink(regular.Record(0x8ABF), w, h).sum * 11 / 10);  // 漢
}

TEST(GlyphPixels, IntensityAndColourAndAlphaReplaceOrCombine) {
  // A 2 × 1 cell: intensities 0x80, 0xFF and alphas 0x40, 0x00.
  FontSet set;
  set.cellWidth = 2;
  set.cellHeight = 1;
  set.image.assign(FontSetFileSize(2, 1), 0);
  uint8_t* record = const_cast<uint8_t*>(set.Record('A'));
  record[0] = 0x80;
  record[1] = 0xFF;
  record[2] = 0x40;
  record[3] = 0x00;

  GuardedCanvas canvas(4, 2, 0x01020304);
  EXPECT_TRUE(WriteGlyph(set, 'A', 0x12FF00FF, canvas.View(), 1, 1));
  EXPECT_EQ(canvas.At(1, 1), 0x40800080u);  // colour's alpha ignored, the cell's alpha used
  EXPECT_EQ(canvas.At(2, 1), 0x00FF00FFu);
  EXPECT_EQ(canvas.At(0, 1), 0x01020304u);

  EXPECT_TRUE(OrGlyph(set, 'A', 0xFF00FF00, canvas.View(), 0, 0));
  EXPECT_EQ(canvas.At(0, 0), 0x01020304u | 0x40008000u);

  // Clipped at the edges, and codes without a record draw nothing.
  EXPECT_TRUE(WriteGlyph(set, 'A', 0xFFFFFFFF, canvas.View(), 3, -1));
  EXPECT_TRUE(WriteGlyph(set, 'A', 0xFFFFFFFF, canvas.View(), -1, 1));
  EXPECT_EQ(canvas.At(0, 1), 0x00FFFFFFu);
  EXPECT_TRUE(canvas.GuardIntact());
  EXPECT_FALSE(WriteGlyph(set, 0x10, 0xFFFFFFFF, canvas.View(), 0, 0));
  EXPECT_FALSE(OrGlyph(set, 0xA040, 0xFFFFFFFF, canvas.View(), 0, 0));
}

}  // namespace
}  // namespace tova
