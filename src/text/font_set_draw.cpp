/*
 * Puts message-font glyph records into a BGRA view, clipped to it. The writing and OR-ing entry
 * points share PutRecord and differ only in how a glyph pixel combines with the old pixel. The
 * font-set variants first look the record up with FontSet::Record and draw nothing for codes
 * without one.
 */
#include "text/font_set_draw.h"

#include <algorithm>

namespace tova {

namespace {

template <typename Combine>
void PutRecord(const uint8_t* record, int cellWidth, int cellHeight, uint32_t colour, const BgraView& target, int x,
               int y, Combine combine) {
  const size_t planeSize = static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight);
  // The visible range is computed in cell coordinates. Example: x = -3, cellWidth 28 and target
  // width 100 give columns 3..27. A glyph wholly outside the target gives an empty range, so
  // nothing is touched.
  const int x0 = std::max(0, -x);
  const int x1 = std::min(cellWidth, target.width - x);
  const int y0 = std::max(0, -y);
  const int y1 = std::min(cellHeight, target.height - y);
  for (int row = y0; row < y1; ++row) {
    const uint8_t* intensity = record + static_cast<size_t>(row) * static_cast<size_t>(cellWidth);
    // The alpha byte of the same pixel sits one whole plane after its intensity byte.
    const uint8_t* alpha = intensity + planeSize;
    uint8_t* out = target.Row(y + row);
    for (int col = x0; col < x1; ++col) {
      uint8_t* pixel = out + static_cast<size_t>(x + col) * 4;
      // OR-ing combines all four bytes, alpha included, with what the target already holds.
      StoreBgraPixel(pixel, combine(LoadBgraPixel(pixel), GlyphPixel(intensity[col], alpha[col], colour)));
    }
  }
}

}  // namespace

void WriteGlyphRecord(const uint8_t* record, int cellWidth, int cellHeight, uint32_t colour, const BgraView& target,
                      int x, int y) {
  PutRecord(record, cellWidth, cellHeight, colour, target, x, y, [](uint32_t, uint32_t glyph) { return glyph; });
}

void OrGlyphRecord(const uint8_t* record, int cellWidth, int cellHeight, uint32_t colour, const BgraView& target,
                   int x, int y) {
  PutRecord(record, cellWidth, cellHeight, colour, target, x, y,
            [](uint32_t old, uint32_t glyph) { return old | glyph; });
}

bool WriteGlyph(const FontSet& set, uint32_t code, uint32_t colour, const BgraView& target, int x, int y) {
  const uint8_t* record = set.Record(code);
  if (!record) return false;
  WriteGlyphRecord(record, set.cellWidth, set.cellHeight, colour, target, x, y);
  return true;
}

bool OrGlyph(const FontSet& set, uint32_t code, uint32_t colour, const BgraView& target, int x, int y) {
  const uint8_t* record = set.Record(code);
  if (!record) return false;
  OrGlyphRecord(record, set.cellWidth, set.cellHeight, colour, target, x, y);
  return true;
}

}  // namespace tova
