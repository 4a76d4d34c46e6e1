/*
 * Blends a source view onto a destination: BlendPixels clips the two to their overlap and finds
 * each row's start, and BlendRow mixes the colour bytes of each pixel by the source alpha.
 */
#include "scene/pixel_blend.h"

#include <algorithm>
#include <cstddef>

namespace tova {

namespace {

void BlendRow(uint8_t* dst, const uint8_t* src, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t a = src[4 * i + 3];
    const uint32_t keep = 255 - a;
    for (int k = 0; k < 3; ++k) {
      // Each sum is at most 255 * 255, and the shift by 8 divides by 256, so the result always
      // fits in a byte.
      dst[4 * i + k] = static_cast<uint8_t>((keep * dst[4 * i + k] + a * src[4 * i + k]) >> 8);
    }
  }
}

}  // namespace

void BlendPixels(const PixelView& dst, int x, int y, const ConstPixelView& src) {
  if (dst.pixels == nullptr || src.pixels == nullptr) return;
  // 64-bit, so that a place at the very ends of the int range cannot overflow.
  const int64_t dstX = std::max<int64_t>(x, 0);
  const int64_t dstY = std::max<int64_t>(y, 0);
  // A negative place skips that many source columns. For example, x = -3 starts at source column 3
  // and destination column 0.
  const int64_t skipX = std::max<int64_t>(-int64_t{x}, 0);
  const int64_t skipY = std::max<int64_t>(-int64_t{y}, 0);
  // Overlap width: a source of width 10 with x = -3 on a destination of width 100 gives min(7,
  // 100) = 7 columns. A place past either edge gives zero or less, and nothing is drawn.
  const int64_t columns = std::min<int64_t>(src.width - skipX, dst.width - dstX);
  const int64_t rows = std::min<int64_t>(src.height - skipY, dst.height - dstY);
  if (columns <= 0 || rows <= 0) return;
  for (int64_t i = 0; i < rows; ++i) {
    // Rows are reached through pitch, so rows with padding work; a pixel is 4 bytes.
    uint8_t* dstRow = dst.pixels + static_cast<ptrdiff_t>(dstY + i) * dst.pitch + dstX * 4;
    const uint8_t* srcRow = src.pixels + static_cast<ptrdiff_t>(skipY + i) * src.pitch + skipX * 4;
    BlendRow(dstRow, srcRow, static_cast<int>(columns));
  }
}

}  // namespace tova
