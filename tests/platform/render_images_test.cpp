// Soft images and graphics: creation, pixel layout, fill, rectangle copy, palettes, making
// graphics (plain, without alpha, rule) and handle reuse.
#include <gtest/gtest.h>

#include <vector>

#include "platform/renderer.h"
#include "render_support.h"

namespace tova::test {
namespace {

using platform::Renderer;

// The RGBA soft image has a pitch of width * 4, which is 12 bytes for 3 pixels. All 2 * 12 = 24
// bytes start as 0. A palette image uses one byte per pixel, so its pitch is 5.
TEST(RenderImages, CreatedImagesAreZeroFilledAndSizesAreChecked) {
  Renderer r(4, 4);
  int image = r.CreateSoftImage(3, 2);
  ASSERT_GE(image, 0);
  int w = 0, h = 0;
  ASSERT_TRUE(r.SoftImageSize(image, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(r.SoftImagePitch(image), 12);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(r.SoftImagePixels(image)[i], 0);
  int palette = r.CreatePaletteImage(5, 2);
  EXPECT_EQ(r.SoftImagePitch(palette), 5);
  EXPECT_TRUE(r.IsPaletteImage(palette));
  // A zero or negative side, or one above kMaxPictureSide, yields -1 instead of a handle. Unknown
  // handles give null or false.
  EXPECT_EQ(r.CreateSoftImage(0, 5), -1);
  EXPECT_EQ(r.CreateSoftImage(5, -1), -1);
  EXPECT_EQ(r.CreatePaletteImage(platform::kMaxPictureSide + 1, 1), -1);
  EXPECT_EQ(r.MakeEmptyGraphic(1, 0), -1);
  EXPECT_EQ(r.SoftImagePixels(99), nullptr);
  EXPECT_FALSE(r.SoftImageSize(-1, w, h));
}

// The vector is taken byte for byte in BGRA order. Pixel (1, 1) of a 2 x 2 image starts at byte (1
// * 2 + 1) * 4 = 12, which gives 13, 14, 15, 16.
TEST(RenderImages, AdoptedPixelsBecomeTheImageAsTheyAre) {
  Renderer r(4, 4);
  std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const int image = r.AdoptSoftImage(2, 2, std::vector<uint8_t>(pixels));
  ASSERT_GE(image, 0);
  EXPECT_EQ(std::vector<uint8_t>(r.SoftImagePixels(image), r.SoftImagePixels(image) + 16), pixels);
  EXPECT_EQ(r.SoftImagePitch(image), 8);
  EXPECT_EQ(PixelOf(GraphicPicture(r, r.MakeGraphic(image)), 1, 1), (Bgra{13, 14, 15, 16}));
  // Too few pixels for the size, and a bad size, are refused.
  EXPECT_EQ(r.AdoptSoftImage(3, 2, std::vector<uint8_t>(pixels)), -1);
  EXPECT_EQ(r.AdoptSoftImage(0, 2, std::vector<uint8_t>(pixels)), -1);
}

// A deleted handle is given to the next creation, and after that numbering continues past the
// highest handle. Deleting again fails. Graphics reuse their handles the same way.
TEST(RenderImages, FreedHandlesAreGivenOutAgain) {
  Renderer r(4, 4);
  int a = r.CreateSoftImage(1, 1), b = r.CreateSoftImage(1, 1), c = r.CreateSoftImage(1, 1);
  EXPECT_EQ(r.SoftImageCount(), 3);
  ASSERT_TRUE(r.DeleteSoftImage(b));
  EXPECT_FALSE(r.DeleteSoftImage(b));
  EXPECT_EQ(r.SoftImagePixels(b), nullptr);
  EXPECT_EQ(r.CreateSoftImage(2, 2), b);
  EXPECT_EQ(r.CreateSoftImage(2, 2), c + 1);
  int g = r.MakeGraphic(a), k = r.MakeGraphic(a);
  ASSERT_TRUE(r.DeleteGraphic(g));
  EXPECT_FALSE(r.DeleteGraphic(g));
  EXPECT_EQ(r.MakeEmptyGraphic(3, 3), g);
  EXPECT_EQ(r.GraphicCount(), 2);
  int w = 0, h = 0;
  ASSERT_TRUE(r.GraphicSize(g, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_NE(k, g);
}

TEST(RenderImages, FillWritesBgraInMemoryOrder) {
  Renderer r(4, 4);
  int image = r.CreateSoftImage(2, 1);
  // The arguments come as red, green, blue, alpha, but each pixel stores blue, green, red, alpha.
  // Palette images cannot be filled.
  ASSERT_TRUE(r.FillSoftImage(image, 1, 2, 3, 4));  // r, g, b, a
  const uint8_t* p = r.SoftImagePixels(image);
  EXPECT_EQ((Bgra{p[4], p[5], p[6], p[7]}), (Bgra{3, 2, 1, 4}));
  EXPECT_FALSE(r.FillSoftImage(r.CreatePaletteImage(2, 2), 1, 2, 3, 4));
}

// Width 4 from column 2 covers columns 2..5, of which only 2 and 3 exist. Height 3 from row -1
// covers rows -1..1, of which 0 and 1 exist. The destination starts zeroed, so every uncovered
// pixel stays {0, 0, 0, 0}.
TEST(RenderImages, RectangleCopyIsClippedToBothImages) {
  Renderer r(4, 4);
  auto marker = [](int x, int y) { return Bgra{uint8_t(x), uint8_t(y), 9, 255}; };
  int src = MakeImage(r, 4, 3, marker);
  int dst = r.CreateSoftImage(3, 3);
  // Source (2, -1, 4, 3) to (1, 0): the rows -1 and the columns 4..5 do not exist; source
  // (2, 0) lands on (1, 1); column 3 lands on 2; nothing lands on column 3 or beyond.
  ASSERT_TRUE(r.CopySoftImageRect(src, 2, -1, 4, 3, dst, 1, 0));
  Picture actual{3, 3, {r.SoftImagePixels(dst), r.SoftImagePixels(dst) + 36}};
  Picture expected = SolidPicture(3, 3, {0, 0, 0, 0});
  for (int y = 0; y < 2; ++y) {
    SetPixel(expected, 1, 1 + y, marker(2, y));
    SetPixel(expected, 2, 1 + y, marker(3, y));
  }
  EXPECT_TRUE(FramesEqual("soft-copy", actual, expected));
  // A palette image is refused as a copy destination.
  EXPECT_FALSE(r.CopySoftImageRect(src, 0, 0, 1, 1, r.CreatePaletteImage(2, 2), 0, 0));
}

// Shifting by +1 and by -1 covers both overlap directions. Every covered pixel must hold the
// original neighbour's marker, as if the source had been copied aside first. Uncovered pixels keep
// their own markers.
TEST(RenderImages, OverlappingCopyWithinOneImageActsAsThroughATemporary) {
  Renderer r(4, 4);
  auto marker = [](int x, int y) { return Bgra{uint8_t(x), uint8_t(y), 9, 255}; };
  for (int shift : {1, -1}) {
    int image = MakeImage(r, 4, 4, marker);
    ASSERT_TRUE(r.CopySoftImageRect(image, 0, 0, 4, 4, image, shift, shift));
    Picture actual{4, 4, {r.SoftImagePixels(image), r.SoftImagePixels(image) + 64}};
    // Copied only to get a buffer of the right size; the loops overwrite every pixel.
    Picture expected{4, 4, actual.bgra};
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        if (x - shift >= 0 && x - shift < 4 && y - shift >= 0 && y - shift < 4) SetPixel(expected, x, y, marker(x - shift, y - shift));
        else SetPixel(expected, x, y, marker(x, y));
      }
    }
    EXPECT_TRUE(FramesEqual("soft-overlap-" + std::to_string(shift), actual, expected));
  }
}

// MakeGraphic copies the pixels at call time.
TEST(RenderImages, GraphicsAreCopiesAndFollowPalettesAndMissingAlpha) {
  Renderer r(4, 4);
  int image = MakeImage(r, 2, 1, [](int x, int) { return Bgra{uint8_t(x), 2, 3, 4}; });
  int g = r.MakeGraphic(image);
  r.SoftImagePixels(image)[0] = 200;  // later changes do not reach the graphic
  EXPECT_EQ(PixelOf(GraphicPicture(r, g), 0, 0), (Bgra{0, 2, 3, 4}));

  // Created with the alpha flag off: the fill's alpha of 0 is stored, but the graphic is made
  // fully opaque.
  int opaque = r.CreateSoftImage(1, 1, false);
  r.FillSoftImage(opaque, 5, 6, 7, 0);
  EXPECT_FALSE(r.SoftImageHasAlpha(opaque));
  EXPECT_EQ(PixelOf(GraphicPicture(r, r.MakeGraphic(opaque)), 0, 0), (Bgra{7, 6, 5, 255}));

  // A palette image starts with a grey ramp, where entry i is {i, i, i, i}. Zeroed pixels use
  // entry 0, giving {0, 0, 0, 0}.
  int palette = r.CreatePaletteImage(3, 1);
  r.SoftImagePixels(palette)[0] = 7;  // grey ramp entry 7 until changed
  r.SoftImagePixels(palette)[1] = 9;
  // Entry arguments are red, green, blue, alpha and are stored as BGRA. Index 256 is out of range,
  // and an RGBA image has no palette.
  ASSERT_TRUE(r.SetPaletteEntry(palette, 9, 10, 20, 30, 40));
  EXPECT_FALSE(r.SetPaletteEntry(palette, 256, 0, 0, 0, 0));
  EXPECT_FALSE(r.SetPaletteEntry(image, 0, 0, 0, 0, 0));
  Picture colours = GraphicPicture(r, r.MakeGraphic(palette));
  EXPECT_EQ(PixelOf(colours, 0, 0), (Bgra{7, 7, 7, 7}));
  EXPECT_EQ(PixelOf(colours, 1, 0), (Bgra{30, 20, 10, 40}));
  EXPECT_EQ(PixelOf(colours, 2, 0), (Bgra{0, 0, 0, 0}));

  // Rule graphics: the blue byte of the pixel or of its palette entry, opaque.
  Picture rule = GraphicPicture(r, r.MakeRuleGraphic(palette));
  EXPECT_EQ(PixelOf(rule, 0, 0), (Bgra{7, 7, 7, 255}));
  EXPECT_EQ(PixelOf(rule, 1, 0), (Bgra{30, 30, 30, 255}));
  EXPECT_EQ(PixelOf(GraphicPicture(r, r.MakeRuleGraphic(image)), 1, 0), (Bgra{1, 1, 1, 255}));
}

// Updating an empty 1 x 1 graphic takes on the image's 3 x 2 size and its pixels. A bad handle on
// either side fails.
TEST(RenderImages, UpdateTakesTheImagesSizeAndPixels) {
  Renderer r(4, 4);
  int g = r.MakeEmptyGraphic(1, 1);
  int image = MakeImage(r, 3, 2, [](int x, int y) { return Bgra{uint8_t(x), uint8_t(y), 1, 255}; });
  ASSERT_TRUE(r.UpdateGraphic(g, image));
  int w = 0, h = 0;
  ASSERT_TRUE(r.GraphicSize(g, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(PixelOf(GraphicPicture(r, g), 2, 1), (Bgra{2, 1, 1, 255}));
  EXPECT_FALSE(r.UpdateGraphic(g, -1));
  EXPECT_FALSE(r.UpdateGraphic(-1, image));
}

}  // namespace
}  // namespace tova::test
