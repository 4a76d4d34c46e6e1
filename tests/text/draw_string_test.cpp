// Drawing strings of message glyphs into soft images: the width limit, the colour mask and the
// centred form with its colour tags.
#include <gtest/gtest.h>

#include "text/draw_string.h"
#include "text/text_fixture.h"

namespace tova::test {
namespace {

struct DrawStringTest : TextFixture {
  int image = -1;
  void SetUp() override {
    TextFixture::SetUp();
    engine->text.fontSet = BlankFontSet(255);  // every glyph a solid 13 x 21 cell
  }
  void MakeImage(int width, int height) { image = platform.renderer().CreateSoftImage(width, height, true); }
  // B, G, R, A of a pixel.
  std::array<int, 4> At(int x, int y) {
    const uint8_t* p = platform.renderer().SoftImagePixels(image) + y * platform.renderer().SoftImagePitch(image) + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(DrawStringTest, StopsBeforeTheFirstCharacterThatWouldNotFit) {
  MakeImage(40, 30);
  DrawStringColour(*engine, "ABCD", 0, 2, image, 24, 0x00FF0000);
  EXPECT_EQ(At(30, 10), (std::array<int, 4>{0, 0, 255, 255}));  // C at 24: the colour masks the intensity
  EXPECT_EQ(At(38, 10)[3], 0);                                  // D would reach past 40: not drawn
  EXPECT_EQ(At(30, 1)[3], 0);                                   // drawn from y = 2
}

TEST_F(DrawStringTest, CentredTextTakesColourTagsAndSkipsOthers) {
  MakeImage(100, 30);
  EXPECT_EQ(VisibleLength("[C f00]AB[x]"), 2);
  DrawStringCentred(*engine, "[C f00]A[x]B", 0, 24, image, 0xFFFFFFFF);
  const int x0 = (100 - 2 * 24 / 2) / 2;  // 38
  EXPECT_EQ(At(x0 - 1, 5)[3], 0);
  EXPECT_EQ(At(x0, 5), (std::array<int, 4>{0, 0, 0xF0, 255}));
  EXPECT_EQ(At(x0 + 12 + 12, 5)[3], 255);  // B right after A
  EXPECT_EQ(At(x0 + 12 + 14, 5)[3], 0);

  MakeImage(20, 30);  // wider than the image: nothing at all
  DrawStringCentred(*engine, "ABCD", 0, 24, image, 0xFFFFFFFF);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(At(x, 5)[3], 0) << x;
}

}  // namespace
}  // namespace tova::test
