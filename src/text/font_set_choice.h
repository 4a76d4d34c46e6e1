// The message font: which installed fonts the player may choose from, and which face and size
// the message text uses at start-up.
#pragma once
#include <string>
#include <vector>

namespace tova {

// Shift-JIS names of the three standard faces.
inline constexpr const char* kFaceMincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";                  // ＭＳ 明朝
inline constexpr const char* kFaceGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック
inline constexpr const char* kFaceMeiryo = "\x83\x81\x83\x43\x83\x8A\x83\x49";                      // メイリオ

// Message font sizes are kept within these points: below 1 there is nothing to draw, and above
// 72 the glyph table (9264 cells of (size + 12) × (size + 20) × 2 bytes) would run to hundreds
// of megabytes.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 72;

// Keeps the names a message font may have: not a vertical-writing face (first character "@")
// and holding at least one whole double-byte character. Order is kept.
std::vector<std::string> FilterFontList(const std::vector<std::string>& installedNames);

// The installed Japanese fonts, filtered as above.
std::vector<std::string> BuildFontList();

struct FontChoice {
  std::string faceName;  // Shift-JIS
  int size = 0;          // points
};

// A font size with the "FONT_ADJ" size setting applied: 1 is 2 points larger, 2 is 2 points
// smaller, anything else the size itself (not yet kept within kMinFontSize..kMaxFontSize).
int AdjustedFontSize(int size, int fontAdj);

// The face and size of the message font. fontKind (configuration byte 516): 1 chooses
// "ＭＳ ゴシック", anything else "ＭＳ 明朝"; useMeiryo (byte 517) nonzero chooses "メイリオ" when it
// is in the font list. A non-empty fontName (the player's "FONT_NAME") overrides the choice.
// Size: configuredSize (byte 518), + 2 when fontAdj ("FONT_ADJ") is 1, - 2 when it is 2, + 1
// when the face is "メイリオ", then kept within kMinFontSize..kMaxFontSize.
FontChoice ChooseMessageFont(int fontKind, int useMeiryo, int configuredSize, int fontAdj,
                             const std::string& fontName, const std::vector<std::string>& fontList);

// Pixel em height of a font of the given points: points × 96 / 72, rounded, as a font of
// points × 96 / dpi points comes out on a screen of any dpi.
int PixelSizeForPoints(int points);

}  // namespace tova
