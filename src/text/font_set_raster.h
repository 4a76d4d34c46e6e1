// Rasterizing one glyph cell of the message font: an intensity plane from the font, and an
// alpha plane made from it by a blur that gives every character a dark outline. A cell record is
// the intensity plane (width × height bytes, row-major) followed by the alpha plane.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/fonts.h"

namespace tova {

// Which renderer draws the glyphs ("FONT_PRIMITIVE": 0 glyph outlines, anything else plain text).
enum class GlyphRasterizer { Outline, PlainText };

inline GlyphRasterizer RasterizerFor(int fontPrimitive) {
  return fontPrimitive == 0 ? GlyphRasterizer::Outline : GlyphRasterizer::PlainText;
}

// Cell size of a message font of the given points.
inline int CellWidthFor(int size) { return size + 12; }
inline int CellHeightFor(int size) { return size + 20; }

// Outline bitmaps larger than this many bytes (rows padded to 4 bytes) are not drawn.
constexpr int kMaxOutlineBytes = 65536;

// Places a 65-level outline bitmap into a zeroed intensity plane: level 0 stays 0, 64 becomes
// 255, any other level g becomes g × 4. Its top-left goes to column originX + offsetX and row
// ascent - originY + 2; what falls outside the cell is cut off. An empty or oversized bitmap
// draws nothing.
void PlaceOutlineGlyph(const platform::GlyphImage& glyph, int ascent, int offsetX, uint8_t* intensity, int cellWidth,
                       int cellHeight);

// Places plain text output (coverage 0..255, used as it is) as drawn at (0, 0): top-left at column
// originX and row ascent - originY, cut to the cell.
void PlacePlainGlyph(const platform::GlyphImage& glyph, int ascent, uint8_t* intensity, int cellWidth, int cellHeight);

// One pass of the outline filter over the interior pixels (1..width-2, 1..height-2) of dst; the
// border of dst is set to 0. Each pixel is min(255, (k × weighted 3×3 sum) >> 11), with weights
// 1/2 (each corner halved on its own), 1 (edges) and 2 (centre).
void AlphaFilterPass(const uint8_t* src, uint8_t* dst, int width, int height, int k);

// The alpha plane of an intensity plane: four filter passes with k = 512, 384, 384, 384.
// scratch is reused between calls.
void MakeAlphaPlane(const uint8_t* intensity, uint8_t* alpha, int width, int height, std::vector<uint8_t>& scratch);

// Renders one character into a record (intensity plane then alpha plane, width × height each):
// the record is cleared, the glyph placed by the chosen rasterizer and the alpha plane made.
// offsetX is 2 for glyphs drawn at a size of their own, else 0. A character the face cannot
// draw leaves the record blank; returns whether anything was drawn.
bool RasterizeGlyphRecord(platform::FontFace& face, uint32_t code, GlyphRasterizer rasterizer, int offsetX,
                          uint8_t* record, int cellWidth, int cellHeight, std::vector<uint8_t>& scratch);

}  // namespace tova
