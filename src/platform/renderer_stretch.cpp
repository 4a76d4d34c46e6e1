// Fast bilinear stretch. Separable, as the formula is: each needed source row is resampled
// horizontally once into a line buffer (two are kept, as consecutive destination rows share
// source rows), then the two lines of a destination row are mixed vertically and the result is
// blended with the row kernel (or, for an opaque draw, mixed straight into the destination).
// A 1:1 axis skips its pass.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/renderer_raster.h"
#include "platform/renderer_simd.h"

namespace tova::platform::raster {
namespace {

using simd::kBlock;
using simd::U16x32;
using simd::U32x8;

typedef uint64_t U64x4 __attribute__((vector_size(32)));

// Left and right neighbours of column `index` of a row, as one 8-byte read.
TOVA_SIMD_INLINE uint64_t Pair(const uint8_t* row, int32_t index) { return simd::Word(row + index * 4); }

// Horizontal pass, h = (P(ix) * (256 - fx) + P(ix + 1) * fx + 128) >> 8 per byte, with the
// column tables of PrepareColumns: `index` never names the last column, so both neighbours
// exist, and `weights` holds each column's fx four times (one per byte of the pixel).
TOVA_SIMD_CLONES
void ResampleRow(uint8_t* __restrict out, const uint8_t* __restrict row, const int32_t* __restrict index,
                 const uint16_t* __restrict weights, int n) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const int32_t* x = index + i;
    U64x4 a = {Pair(row, x[0]), Pair(row, x[1]), Pair(row, x[2]), Pair(row, x[3])};
    U64x4 b = {Pair(row, x[4]), Pair(row, x[5]), Pair(row, x[6]), Pair(row, x[7])};
    U32x8 left = __builtin_shufflevector((U32x8)a, (U32x8)b, 0, 2, 4, 6, 8, 10, 12, 14);
    U32x8 right = __builtin_shufflevector((U32x8)a, (U32x8)b, 1, 3, 5, 7, 9, 11, 13, 15);
    U16x32 w;
    std::memcpy(&w, weights + i * 4, sizeof w);
    U16x32 h = (simd::Widen(left) * (256 - w) + simd::Widen(right) * w + 128) >> 8;
    simd::Store(out + i * 4, simd::Narrow(h));
  }
  for (; i < n; ++i) {
    const uint8_t* p = row + index[i] * 4;
    for (int k = 0; k < 4; ++k) {
      out[i * 4 + k] = static_cast<uint8_t>((p[k] * (256 - weights[i * 4]) + p[4 + k] * weights[i * 4] + 128) >> 8);
    }
  }
}

// Vertical pass: s = (a * (256 - fy) + b * fy + 128) >> 8 per byte; with `opaque` the alpha
// byte of the result is set to 255 (the result goes straight to the destination).
TOVA_SIMD_CLONES
void MixRows(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b, int n, int fy,
             bool opaque) {
  const U16x32 wa = U16x32{} + static_cast<uint16_t>(256 - fy);
  const U16x32 wb = U16x32{} + static_cast<uint16_t>(fy);
  const U32x8 alpha = U32x8{} + (opaque ? simd::kAlphaByte : 0u);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    U16x32 v = simd::Widen(simd::Load(a + i * 4)) * wa + simd::Widen(simd::Load(b + i * 4)) * wb + 128;
    simd::Store(out + i * 4, simd::Narrow(v >> 8) | alpha);
  }
  for (int k = i * 4; k < n * 4; ++k) out[k] = static_cast<uint8_t>((a[k] * (256 - fy) + b[k] * fy + 128) >> 8);
  if (opaque) {
    for (int k = i; k < n; ++k) out[k * 4 + 3] = 255;
  }
}

// The column tables for destination columns left .. left + n - 1 of a stretch starting at x1.
// A tap on the last source column is moved one left with weight 256 on its right neighbour,
// which is the same pixel.
void PrepareColumns(Scratch& s, int left, int n, int x1, int srcWidth, int64_t dw) {
  s.columnIndex.resize(static_cast<size_t>(n));
  s.columnWeights.resize(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    Tap t = BilinearTap(int64_t{left} + i - x1, srcWidth, dw);
    int weight = t.frac;
    if (t.index == srcWidth - 1) {
      t.index = srcWidth - 2;
      weight = 256;
    }
    s.columnIndex[i] = t.index;
    for (int k = 0; k < 4; ++k) s.columnWeights[i * 4 + k] = static_cast<uint16_t>(weight);
  }
}

// The two most recently resampled source rows.
class RowCache {
 public:
  RowCache(Source src, int n, int firstColumn, bool identity, Scratch& s)
      : src_(src), n_(n), firstColumn_(firstColumn), identity_(identity), s_(s) {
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
    if (src_.width == 1) {
      // One source column: every tap is that pixel.
      for (int i = 0; i < n_; ++i) std::memcpy(line + i * 4, row, 4);
    } else {
      ResampleRow(line, row, s_.columnIndex.data(), s_.columnWeights.data(), n_);
    }
    tag_[slot] = sy;
    return line;
  }

 private:
  Source src_;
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
  if (!identity && src.width > 1) PrepareColumns(s, left, n, x1, src.width, dw);
  s.lineOut.resize(static_cast<size_t>(n) * 4);
  RowCache rows(src, n, static_cast<int>(left - int64_t{x1}), identity, s);
  RowWeightParam weight = WeightFor(b);
  bool opaque = weight.weight == RowWeight::Opaque;

  for (int y = top; y < bottom; ++y) {
    uint8_t* out = dst.pixels + (static_cast<size_t>(y) * dst.width + left) * 4;
    Tap t = BilinearTap(int64_t{y} - y1, src.height, dh);
    const uint8_t* line = rows.Get(t.index, -1);
    if (t.frac != 0) {
      const uint8_t* next = rows.Get(t.index + 1, t.index);
      if (opaque) {
        MixRows(out, line, next, n, t.frac, true);
        continue;
      }
      MixRows(s.lineOut.data(), line, next, n, t.frac, false);
      line = s.lineOut.data();
    }
    BlendRow(out, line, n, weight.weight, weight.param);
  }
}

}  // namespace fast
}  // namespace tova::platform::raster
