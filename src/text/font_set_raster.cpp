/*
 * Rasterizes one glyph cell. RasterizeGlyphRecord clears the record and asks the face for an
 * outline or a plain bitmap. Place puts that bitmap into the intensity plane, converting each byte
 * and clipping to the cell. Only when some nonzero pixel landed is the intensity blurred into the
 * alpha plane by four AlphaFilterPass runs through the caller's scratch buffer.
 */
#include "text/font_set_raster.h"

#include <algorithm>
#include <cstring>

namespace tova {

namespace {

// Copies a bitmap into the cell at (left, top), converting each byte, cut to the cell.
template <typename Convert>
bool Place(const platform::GlyphImage& glyph, int left, int top, uint8_t* intensity, int cellWidth, int cellHeight,
           Convert convert) {
  // OR-ing every placed byte makes a glyph that is all zero, or wholly clipped, count as not
  // drawn.
  uint8_t any = 0;
  const int x0 = std::max(0, -left);
  // Columns are limited so that left + x stays within 0..cellWidth-1, even when left is negative.
  const int x1 = std::min(glyph.width, cellWidth - left);
  // Rows stop at whichever comes first, the glyph's last row or the cell's bottom.
  for (int y = std::max(0, -top); y < glyph.height && top + y < cellHeight; ++y) {
    const uint8_t* src = glyph.pixels + static_cast<size_t>(y) * static_cast<size_t>(glyph.pitch);
    uint8_t* dst = intensity + static_cast<size_t>(top + y) * static_cast<size_t>(cellWidth);
    for (int x = x0; x < x1; ++x) {
      const uint8_t value = convert(src[x]);
      dst[left + x] = value;
      any |= value;
    }
  }
  return any != 0;
}

bool PlaceOutline(const platform::GlyphImage& glyph, int ascent, int offsetX, uint8_t* intensity, int cellWidth,
                  int cellHeight) {
  // The product is taken in long so that an oversized pitch × height is caught by the limit rather
  // than overflowing int.
  const long bytes = static_cast<long>(glyph.pitch) * glyph.height;
  if (glyph.pixels == nullptr || bytes <= 0 || bytes > kMaxOutlineBytes) return false;
  // Level 64 maps to 255 because 64 × 4 would be 256, which does not fit a byte. Example: level 32
  // becomes 128.
  return Place(glyph, glyph.originX + offsetX, ascent - glyph.originY + 2, intensity, cellWidth, cellHeight,
               [](uint8_t g) -> uint8_t { return g == 0 ? 0 : g >= 64 ? 255 : static_cast<uint8_t>(g * 4); });
}

bool PlacePlain(const platform::GlyphImage& glyph, int ascent, uint8_t* intensity, int cellWidth, int cellHeight) {
  if (glyph.pixels == nullptr || glyph.width <= 0 || glyph.height <= 0) return false;
  return Place(glyph, glyph.originX, ascent - glyph.originY, intensity, cellWidth, cellHeight,
               [](uint8_t v) { return v; });
}

}  // namespace

void PlaceOutlineGlyph(const platform::GlyphImage& glyph, int ascent, int offsetX, uint8_t* intensity, int cellWidth,
                       int cellHeight) {
  // The drawn flag is dropped here; only RasterizeGlyphRecord uses it.
  PlaceOutline(glyph, ascent, offsetX, intensity, cellWidth, cellHeight);
}

void PlacePlainGlyph(const platform::GlyphImage& glyph, int ascent, uint8_t* intensity, int cellWidth, int cellHeight) {
  PlacePlain(glyph, ascent, intensity, cellWidth, cellHeight);
}

void AlphaFilterPass(const uint8_t* src, uint8_t* dst, int width, int height, int k) {
  // Clearing dst leaves its border at 0. A plane narrower or shorter than 3 pixels comes out
  // entirely 0.
  std::memset(dst, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 1; y + 1 < height; ++y) {
    const uint8_t* above = src + static_cast<size_t>(y - 1) * static_cast<size_t>(width);
    const uint8_t* row = above + width;
    const uint8_t* below = row + width;
    uint8_t* out = dst + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 1; x + 1 < width; ++x) {
      // Each corner is halved with integer division before summing. Example with k = 512: a lone
      // 255 pixel gives 510 × 512 >> 11 = 127 at the centre, 63 at each edge neighbour and 31 at
      // each corner.
      const int corners = above[x - 1] / 2 + above[x + 1] / 2 + below[x - 1] / 2 + below[x + 1] / 2;
      const int edges = above[x] + row[x - 1] + row[x + 1] + below[x];
      const int sum = corners + edges + 2 * row[x];
      // The clamp matters for solid areas. An all-255 neighbourhood sums to 2038, and even k = 384
      // gives 382, which is cut to 255.
      out[x] = static_cast<uint8_t>(std::min(255, (k * sum) >> 11));
    }
  }
}

void MakeAlphaPlane(const uint8_t* intensity, uint8_t* alpha, int width, int height, std::vector<uint8_t>& scratch) {
  // The scratch buffer must hold a whole plane, because passes alternate between it and the alpha
  // plane.
  scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  uint8_t* temp = scratch.data();
  // Source and destination always differ, since each pass reads neighbours of pixels it has not
  // yet written. The chain intensity → temp → alpha → temp → alpha leaves the result in alpha.
  AlphaFilterPass(intensity, temp, width, height, 512);
  AlphaFilterPass(temp, alpha, width, height, 384);
  AlphaFilterPass(alpha, temp, width, height, 384);
  AlphaFilterPass(temp, alpha, width, height, 384);
}

bool RasterizeGlyphRecord(platform::FontFace& face, uint32_t code, GlyphRasterizer rasterizer, int offsetX,
                          uint8_t* record, int cellWidth, int cellHeight, std::vector<uint8_t>& scratch) {
  const size_t planeSize = static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight);
  // Both planes are cleared, so a glyph the face cannot draw leaves an all-blank record.
  std::memset(record, 0, planeSize * 2);
  platform::GlyphImage glyph;
  bool drawn = false;
  if (rasterizer == GlyphRasterizer::Outline) {
    // Placement is attempted only when the face produced a bitmap.
    drawn = face.RenderOutline(code, glyph) &&
            PlaceOutline(glyph, face.Ascent(), offsetX, record, cellWidth, cellHeight);
  } else {
    drawn = face.RenderPlain(code, glyph) && PlacePlain(glyph, face.Ascent(), record, cellWidth, cellHeight);
  }
  // A blank intensity plane blurs to a blank alpha plane, which the record already holds.
  if (drawn) MakeAlphaPlane(record, record + planeSize, cellWidth, cellHeight, scratch);
  return drawn;
}

}  // namespace tova
