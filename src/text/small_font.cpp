#include "text/small_font.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/fonts.h"
#include "text/font_set_choice.h"
#include "text/font_set_raster.h"

namespace tova {

SmallFont BuildSmallFont() {
  SmallFont font;
  font.cells.assign(static_cast<size_t>(kGlyphRecords) * kSmallCellBytes, 0);
  std::unique_ptr<platform::FontFace> face = platform::FontFace::Open(kFaceGothic, PixelSizeForPoints(12), false);
  if (!face) return font;
  ForEachRenderedCode([&](uint32_t code) {
    platform::GlyphImage glyph;
    if (!face->RenderPlain(code, glyph)) return;
    uint8_t* cell = font.cells.data() + static_cast<size_t>(GlyphRecordIndex(code)) * kSmallCellBytes;
    PlacePlainGlyph(glyph, face->Ascent(), cell, kSmallCell, kSmallCell);
  });
  return font;
}

void DrawSmallGlyph(const SmallFont& font, uint32_t code, int x, int y, const BgraView& image, uint32_t colour) {
  const int index = SmallFontCellIndex(code);
  if (index < 0 || !font.Ready()) return;
  const uint8_t* cell = font.cells.data() + static_cast<size_t>(index) * kSmallCellBytes;
  const int x0 = std::max(0, -x), x1 = std::min(kSmallCell, image.width - x);
  const int y0 = std::max(0, -y), y1 = std::min(kSmallCell, image.height - y);
  for (int row = y0; row < y1; ++row) {
    const uint8_t* coverage = cell + row * kSmallCell;
    uint8_t* out = image.Row(y + row);
    for (int col = x0; col < x1; ++col) {
      const uint8_t f = coverage[col];
      if (f == 0) continue;
      StoreBgraPixel(out + static_cast<size_t>(x + col) * 4, colour & (f * 0x01010101u));
    }
  }
}

void DrawSmallText(const SmallFont& font, const std::string& text, int x, int y, const BgraView& image,
                   uint32_t colour, int width) {
  const long room = static_cast<long>(width / 8) - 2;
  size_t position = 0;
  int column = 0;
  while (position < text.size() && static_cast<long>(position) < room) {
    const uint8_t first = static_cast<uint8_t>(text[position]);
    uint32_t code = first;
    size_t length = 1;
    if (IsGlyphLeadByte(first)) {
      if (position + 1 >= text.size()) break;  // a lead byte without its trail byte ends the text
      code = static_cast<uint32_t>(first) << 8 | static_cast<uint8_t>(text[position + 1]);
      length = 2;
    }
    DrawSmallGlyph(font, code, x + 8 * column, y, image, colour);
    column += code > 0x813F ? 2 : 1;
    position += length;
  }
}

}  // namespace tova
