// The font list filter and the message font choice.
#include <gtest/gtest.h>

#include "text/font_set_choice.h"

namespace tova {
namespace {

// The faces are held as std::string so that the filter test can build the "@" form by
// concatenation.
const std::string kMincho = kFaceMincho;
const std::string kGothic = kFaceGothic;
const std::string kMeiryo = kFaceMeiryo;
// A face name that begins with ASCII and goes on in double-byte characters, so it is not one of
// the library's named faces.
const std::string kIpaGothic = "IPA\x83\x53\x83\x56\x83\x62\x83\x4E";  // IPAゴシック

TEST(FontList, KeepsHorizontalFacesWithJapaneseNames) {
  // The expected list keeps the input order and drops the "@" form, the empty name, the all-ASCII
  // names and "A\x82", whose last byte stands alone.
  const std::vector<std::string> installed = {
      kMincho, "@" + kMincho, "IPAGothic", kIpaGothic, "", "A\x82", "\x82\xA0", kMeiryo, "Noto Sans CJK JP",
  };
  const std::vector<std::string> expected = {kMincho, kIpaGothic, "\x82\xA0", kMeiryo};
  EXPECT_EQ(FilterFontList(installed), expected);
}

TEST(FontChoice, FaceAndSize) {
  const std::vector<std::string> withMeiryo = {kMincho, kGothic, kMeiryo};
  const std::vector<std::string> withoutMeiryo = {kMincho, kGothic};
  // kind picks the face, useMeiryo asks for Meiryo, adj is the "FONT_ADJ" value and fontName is
  // the player's chosen face, empty when none is chosen.
  struct Case {
    int kind, useMeiryo, size, adj;
    std::string fontName;
    const std::vector<std::string>* list;
    std::string face;
    int finalSize;
  };
  const Case cases[] = {
      {0, 0, 20, 0, "", &withMeiryo, kMincho, 20},
      {1, 0, 20, 0, "", &withMeiryo, kGothic, 20},
      {5, 0, 20, 0, "", &withMeiryo, kMincho, 20},          // unknown kinds take the Mincho face
      {1, 1, 20, 0, "", &withMeiryo, kMeiryo, 21},          // Meiryo grows by one point
      {1, 1, 20, 0, "", &withoutMeiryo, kGothic, 20},       // only when it is installed
      {0, 1, 20, 0, kIpaGothic, &withMeiryo, kIpaGothic, 20},  // the player's face wins, no +1
      {0, 0, 20, 0, kMeiryo, &withoutMeiryo, kMeiryo, 21},  // +1 follows the face in use
      {0, 0, 20, 1, "", &withMeiryo, kMincho, 22},          // "FONT_ADJ" 1: 2 points larger
      {0, 0, 20, 2, "", &withMeiryo, kMincho, 18},          // 2: 2 points smaller
      {0, 1, 20, 2, "", &withMeiryo, kMeiryo, 19},
      {0, 0, 0, 2, "", &withMeiryo, kMincho, kMinFontSize},
      {0, 0, 255, 1, "", &withMeiryo, kMincho, kMaxFontSize},
  };
  for (const Case& c : cases) {
    const FontChoice choice = ChooseMessageFont(c.kind, c.useMeiryo, c.size, c.adj, c.fontName, *c.list);
    EXPECT_EQ(choice.faceName, c.face) << "kind " << c.kind << " size " << c.size << " adj " << c.adj;
    EXPECT_EQ(choice.size, c.finalSize) << "kind " << c.kind << " size " << c.size << " adj " << c.adj;
  }
}

// Pixels are points × 96 / 72 rounded to the nearest whole: 20 → 26.67 → 27, 1 → 1.33 → 1.
TEST(FontChoice, PixelSizeIsPointsAtNinetySixDpiRounded) {
  EXPECT_EQ(PixelSizeForPoints(12), 16);
  EXPECT_EQ(PixelSizeForPoints(24), 32);
  EXPECT_EQ(PixelSizeForPoints(20), 27);  // 26.67
  EXPECT_EQ(PixelSizeForPoints(19), 25);  // 25.33
  EXPECT_EQ(PixelSizeForPoints(1), 1);
}

}  // namespace
}  // namespace tova
