// Fast bilinear stretch. Separable, as the formula is: each needed source row is resampled
// horizontally once into a line buffer (two are kept, as consecutive destination rows share
// source rows), then the two lines of a destination row are mixed vertically and the result is
// blended with the row kernel. A 1:1 axis skips its pass.
#include <algorithm>
#include <cstdint>

#include "platform/renderer_raster.h"
#include "platform/renderer_simd.h"

namespace tova::platform::raster {
namespace {

using simd::kBlock;
using simd::U16x32;
using simd::U32x8;

// A BGRA word spread to four 16-bit lanes, and back.
inline uint64_t Expand(uint32_t p) {
  uint64_t x = p;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
inline uint32_t Compact(uint64_t x) {
  x &= 0x00FF00FF00FF00FFull;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | (x >> 16));
}

// Horizontal pass: h = (P(ix) * (256 - fx) + P(ix + 1) * fx + 128) >> 8 per byte, all four
// bytes of a pixel at once in 16-bit lanes (no lane exceeds 65408).
void ResampleRow(uint8_t* out, const uint8_t* row, const Tap* columns, int n) {
  for (int i = 0; i < n; ++i) {
    const Tap& t = columns[i];
    uint32_t p0, p1;
    std::memcpy(&p0, row + t.index * 4, 4);
    std::memcpy(&p1, row + (t.index + (t.frac != 0)) * 4, 4);
    uint64_t h = Expand(p0) * static_cast<uint64_t>(256 - t.frac) + Expand(p1) * static_cast<uint64_t>(t.frac);
    uint32_t v = Compact((h + 0x0080008000800080ull) >> 8);
    std::memcpy(out + i * 4, &v, 4);
  }
}

// Vertical pass: s = (a * (256 - fy) + b * fy + 128) >> 8 per byte.
TOVA_SIMD_CLONES
void MixRows(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b, int n, int fy) {
  const U16x32 wa = U16x32{} + static_cast<uint16_t>(256 - fy);
  const U16x32 wb = U16x32{} + static_cast<uint16_t>(fy);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    U16x32 v = simd::Widen(simd::Load(a + i * 4)) * wa + simd::Widen(simd::Load(b + i * 4)) * wb + 128;
    simd::Store(out + i * 4, simd::Narrow(v >> 8));
  }
  for (int k = i * 4; k < n * 4; ++k) out[k] = static_cast<uint8_t>((a[k] * (256 - fy) + b[k] * fy + 128) >> 8);
}

// The two most recently resampled source rows.
class RowCache {
 public:
  RowCache(Source src, const Tap* columns, int n, int firstColumn, bool identity, Scratch& s)
      : src_(src), columns_(columns), n_(n), firstColumn_(firstColumn), identity_(identity), s_(s) {
    if (!identity_) {
      s_.lineA.resize(static_cast<size_t>(n) * 4);
      s_.lineB.resize(static_cast<size_t>(n) * 4);
    }
  }

  // Source row sy resampled; never evicts row `keep`.
  const uint8_t* Get(int sy, int keep) {
    const uint8_t* row = src_.pixels + static_cast<size_t>(sy) * src_.width * 4;
    if (identity_) return row + static_cast<size_t>(firstColumn_) * 4;
    if (tag_[0] == sy) return s_.lineA.data();
    if (tag_[1] == sy) return s_.lineB.data();
    int slot = tag_[0] == keep ? 1 : 0;
    uint8_t* line = slot == 0 ? s_.lineA.data() : s_.lineB.data();
    ResampleRow(line, row, columns_, n_);
    tag_[slot] = sy;
    return line;
  }

 private:
  Source src_;
  const Tap* columns_;
  int n_;
  int firstColumn_;
  bool identity_;
  Scratch& s_;
  int tag_[2] = {-1, -1};
};

}  // namespace

namespace fast {

void DrawStretched(Surface dst, Source src, int x1, int y1, int x2, int y2, Blend b, Scratch& s) {
  int64_t dw = int64_t{x2} - x1, dh = int64_t{y2} - y1;
  if (dw <= 0 || dh <= 0 || src.width <= 0 || src.height <= 0) return;
  int left = static_cast<int>(std::max<int64_t>(x1, 0)), right = static_cast<int>(std::min<int64_t>(x2, dst.width));
  int top = static_cast<int>(std::max<int64_t>(y1, 0)), bottom = static_cast<int>(std::min<int64_t>(y2, dst.height));
  if (right <= left || bottom <= top) return;
  int n = right - left;

  bool identity = dw == src.width;
  s.columns.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s.columns[i] = BilinearTap(int64_t{left} + i - x1, src.width, dw);
  s.lineOut.resize(static_cast<size_t>(n) * 4);
  RowCache rows(src, s.columns.data(), n, static_cast<int>(left - int64_t{x1}), identity, s);
  RowWeightParam weight = WeightFor(b);

  for (int y = top; y < bottom; ++y) {
    Tap t = BilinearTap(int64_t{y} - y1, src.height, dh);
    const uint8_t* line = rows.Get(t.index, -1);
    if (t.frac != 0) {
      const uint8_t* next = rows.Get(t.index + 1, t.index);
      MixRows(s.lineOut.data(), line, next, n, t.frac);
      line = s.lineOut.data();
    }
    BlendRow(dst.pixels + (static_cast<size_t>(y) * dst.width + left) * 4, line, n, weight.weight, weight.param, nullptr);
  }
}

}  // namespace fast
}  // namespace tova::platform::raster
