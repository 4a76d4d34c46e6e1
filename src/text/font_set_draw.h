// Putting message-font glyphs into 32-bit images. A glyph pixel with intensity i and alpha a is
// (i in bytes B, G and R) AND colour, with the alpha byte a: the colour's own alpha is ignored,
// and a colour byte masks the intensity bitwise.
#pragma once
#include <cstdint>

#include "text/font_set_view.h"
#include "text/font_set.h"

namespace tova {

// The pixel value of a glyph pixel.
inline uint32_t GlyphPixel(uint8_t intensity, uint8_t alpha, uint32_t colour) {
  return ((intensity * 0x010101u) & colour & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
}

// Writes a record (cellWidth × cellHeight) with its top-left at (x, y), replacing the target's
// pixels; what falls outside the target is cut off. DrawGlyph uses this on a fresh cell image.
void WriteGlyphRecord(const uint8_t* record, int cellWidth, int cellHeight, uint32_t colour, const BgraView& target,
                      int x, int y);

// The same, OR-ing the glyph pixels into the target (the string drawing into soft images).
void OrGlyphRecord(const uint8_t* record, int cellWidth, int cellHeight, uint32_t colour, const BgraView& target,
                   int x, int y);

// The glyph of a code from the font set, written or OR-ed at (x, y). False (nothing drawn) when
// the code has no glyph record.
bool WriteGlyph(const FontSet& set, uint32_t code, uint32_t colour, const BgraView& target, int x, int y);
bool OrGlyph(const FontSet& set, uint32_t code, uint32_t colour, const BgraView& target, int x, int y);

}  // namespace tova
