// The small font of the system screens: 16 × 16-pixel cells of coverage bytes for the whole
// Shift-JIS repertoire, rendered once at start-up, then copied into images with no font calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/font_set_view.h"
#include "text/font_set_index.h"

namespace tova {

constexpr int kSmallCell = 16;
constexpr int kSmallCellBytes = kSmallCell * kSmallCell;

struct SmallFont {
  // 9264 cells (GlyphRecordIndex numbering), each 16 rows of 16 coverage bytes (0 empty, 255 full).
  std::vector<uint8_t> cells;

  bool Ready() const { return !cells.empty(); }
};

// Cell index of a code: the glyph record numbering (192 single-byte cells, then 189 per lead byte).
inline int SmallFontCellIndex(uint32_t code) { return GlyphRecordIndex(code); }

// Renders every printable single-byte and double-byte character in "ＭＳ ゴシック" at 12 points
// (16 pixels) as plain text at the top-left of its cell. Without the face the table is blank.
SmallFont BuildSmallFont();

// Draws a Shift-JIS text with its top-left at (x, y), one half-width column every 8 pixels
// (double-byte characters take two). Only characters that begin within the first
// width / 8 - 2 bytes of the text are drawn. Pixels outside the image are left alone.
void DrawSmallText(const SmallFont& font, const std::string& text, int x, int y, const BgraView& image,
                   uint32_t colour, int width);

// Draws one character (a byte code, or lead × 256 + trail): every cell pixel with coverage f > 0
// becomes colour AND (f × 0x01010101); pixels with coverage 0 and pixels outside the image are
// left alone. Codes below 0x20, single bytes above 0xDF and invalid double-byte codes draw nothing.
void DrawSmallGlyph(const SmallFont& font, uint32_t code, int x, int y, const BgraView& image, uint32_t colour);

}  // namespace tova
