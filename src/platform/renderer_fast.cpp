// Fast kernels: blending in blocks of eight pixels, and the rectangle and box draws built on
// it. Each row ends with a scalar tail computing the same formula. The row loops are inlined
// into one rectangle function per weighting, which is compiled once per instruction set.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/renderer_raster.h"
#include "platform/renderer_simd.h"

namespace tova::platform::raster {
namespace {

using simd::kAlphaByte;
using simd::kBlock;
using simd::MixPixel;
using simd::U32x8;

// Blocks of kBlock pixels take the source colour with kAlphaByte ORed in, and the scalar tail
// copies B, G, R and writes 255. Either way each pixel ends up with the source colour and alpha
// 255, which is the header's formula for weight a = 255.
TOVA_SIMD_INLINE void OpaqueRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) simd::Store(d + i * 4, simd::Load(s + i * 4) | kAlphaByte);
  for (; i < n; ++i) {
    std::memcpy(d + i * 4, s + i * 4, 3);
    d[i * 4 + 3] = 255;
  }
}

// The weight vector w is built once per row and shared by every block. The tail passes the same a
// to MixPixel, so every pixel of the row gets the same weight.
TOVA_SIMD_INLINE void ConstantRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t a) {
  const U32x8 w = simd::Spread(U32x8{} + a);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    simd::Store(d + i * 4, simd::Mix(simd::Load(s + i * 4), simd::Load(d + i * 4), w));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, a);
}

// Blocks whose eight source alphas are all 0 are skipped, because weight 0 leaves the destination
// unchanged. Blocks whose alphas are all 255 are stored as they are, because the formula then
// gives the source colour with alpha 255, and that is exactly what the source bytes already hold.
// Mixed blocks are weighted pixel by pixel by their own alpha.
TOVA_SIMD_INLINE void SourceAlphaRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    bool allZero, allFull;
    simd::AlphaExtremes(s + i * 4, allZero, allFull);
    if (allZero) continue;
    U32x8 src = simd::Load(s + i * 4);
    if (allFull) {
      simd::Store(d + i * 4, src);
      continue;
    }
    simd::Store(d + i * 4, simd::Mix(src, simd::Load(d + i * 4), simd::SpreadAlpha(src)));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, s[i * 4 + 3]);
}

// Each weight is the source alpha times param, passed through Div255. Only all-zero blocks are
// skipped: with param below 255 a fully opaque pixel still gets a weight below 255, so the allFull
// shortcut of SourceAlphaRow would be wrong here.
TOVA_SIMD_INLINE void SourceAlphaScaledRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t param) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    bool allZero, allFull;
    simd::AlphaExtremes(s + i * 4, allZero, allFull);
    if (allZero) continue;
    U32x8 src = simd::Load(s + i * 4);
    U32x8 w = simd::Div255((src >> 24) * param);
    simd::Store(d + i * 4, simd::Mix(src, simd::Load(d + i * 4), simd::Spread(w)));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, Div255(s[i * 4 + 3] * param));
}

// Row j of a rectangle.
#define TOVA_ROW_DST(r, j) ((r).dst + (j) * (r).dstPitch)
// A pitch of 0 makes every row j start at the same pointer. FillBox relies on this to lay one
// colour line under every destination row.
#define TOVA_ROW_SRC(r, j) ((r).src + (j) * (r).srcPitch)

TOVA_SIMD_CLONES
void OpaqueRect(Rows r) {
  for (int j = 0; j < r.h; ++j) OpaqueRow(TOVA_ROW_DST(r, j), TOVA_ROW_SRC(r, j), r.w);
}

TOVA_SIMD_CLONES
void ConstantRect(Rows r, uint32_t a) {
  for (int j = 0; j < r.h; ++j) ConstantRow(TOVA_ROW_DST(r, j), TOVA_ROW_SRC(r, j), r.w, a);
}

TOVA_SIMD_CLONES
void SourceAlphaRect(Rows r) {
  for (int j = 0; j < r.h; ++j) SourceAlphaRow(TOVA_ROW_DST(r, j), TOVA_ROW_SRC(r, j), r.w);
}

TOVA_SIMD_CLONES
void SourceAlphaScaledRect(Rows r, uint32_t param) {
  for (int j = 0; j < r.h; ++j) SourceAlphaScaledRow(TOVA_ROW_DST(r, j), TOVA_ROW_SRC(r, j), r.w, param);
}

// count is in pixels, each written as one 32-bit word. The tail goes through memcpy so that single
// words need no alignment.
TOVA_SIMD_CLONES
void FillWords(uint8_t* __restrict d, size_t count, uint32_t value) {
  const U32x8 v = U32x8{} + value;
  size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) simd::Store(d + i * 4, v);
  for (; i < count; ++i) std::memcpy(d + i * 4, &value, 4);
}

}  // namespace

// Cuts (sx, sy, w, h) to the source, then the placement at (x, y) to the destination, keeping
// source pixel (sx + i, sy + j) on destination pixel (x + i, y + j). False when nothing is left.
bool ClipRect(int dstW, int dstH, int srcW, int srcH, int x, int y, int sx, int sy, int w, int h, Clipped& out) {
  // int64 keeps sx + w and sx - x + dstW from overflowing int. Source column sx - x lies under
  // destination column 0. Example: x = -3, sx = 0, w = 10, srcW = 20, dstW = 5 gives left = max(0,
  // 0, 3) = 3 and right = min(10, 20, 8) = 8. So out.x = 0, out.sx = 3, out.w = 5.
  int64_t left = std::max<int64_t>({0, sx, int64_t{sx} - x});
  int64_t top = std::max<int64_t>({0, sy, int64_t{sy} - y});
  int64_t right = std::min<int64_t>({int64_t{sx} + w, srcW, int64_t{sx} - x + dstW});
  int64_t bottom = std::min<int64_t>({int64_t{sy} + h, srcH, int64_t{sy} - y + dstH});
  if (right <= left || bottom <= top) return false;
  out.sx = static_cast<int>(left);
  out.sy = static_cast<int>(top);
  out.x = static_cast<int>(left - sx + x);
  out.y = static_cast<int>(top - sy + y);
  out.w = static_cast<int>(right - left);
  out.h = static_cast<int>(bottom - top);
  return true;
}

// Mode None counts as p = 255, and alpha mode clamps p to 0..255. p = 0 becomes Constant 0, which
// BlendRows draws as nothing. Otherwise trans picks a source-alpha weighting and p = 255 picks the
// unscaled one. Example: mode None without trans gives Opaque.
RowWeightParam WeightFor(const Blend& b) {
  int p = b.mode == BlendMode::Alpha ? std::clamp(b.param, 0, 255) : 255;
  if (p == 0) return {RowWeight::Constant, 0};
  if (b.trans) return {p == 255 ? RowWeight::SourceAlpha : RowWeight::SourceAlphaScaled, p};
  return {p == 255 ? RowWeight::Opaque : RowWeight::Constant, p};
}

// The bytes are packed so that the low byte is b and the top byte is a. The pixel count is
// multiplied in size_t.
void Fill(Surface dst, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  uint32_t value = b | (g << 8) | (r << 16) | (uint32_t{a} << 24);
  FillWords(dst.pixels, static_cast<size_t>(dst.width) * dst.height, value);
}

namespace fast {

// Constant and SourceAlphaScaled treat param >= 255 as their unscaled kernels and param <= 0 as no
// change. This matches the formula's exact ends at a = 255 and a = 0.
void BlendRows(const Rows& rows, RowWeight weight, int param) {
  switch (weight) {
    case RowWeight::Opaque:
      OpaqueRect(rows);
      break;
    case RowWeight::Constant:
      if (param >= 255) OpaqueRect(rows);
      else if (param > 0) ConstantRect(rows, static_cast<uint32_t>(param));
      break;
    case RowWeight::SourceAlpha:
      SourceAlphaRect(rows);
      break;
    case RowWeight::SourceAlphaScaled:
      if (param >= 255) SourceAlphaRect(rows);
      else if (param > 0) SourceAlphaScaledRect(rows, static_cast<uint32_t>(param));
      break;
  }
}

// This is a one-row rectangle; the pitches are never used because h is 1.
void BlendRow(uint8_t* dst, const uint8_t* src, int n, RowWeight weight, int param) {
  BlendRows(Rows{dst, 0, src, 0, n, 1}, weight, param);
}

// The row pointers and pitches are taken from the clipped placement, so the kernels only ever see
// in-bounds rows of equal width.
void DrawRect(Surface dst, Source src, int x, int y, int sx, int sy, int w, int h, Blend b, Scratch&) {
  Clipped c;
  if (!ClipRect(dst.width, dst.height, src.width, src.height, x, y, sx, sy, w, h, c)) return;
  RowWeightParam weight = WeightFor(b);
  Rows rows{dst.pixels + (static_cast<size_t>(c.y) * dst.width + c.x) * 4, static_cast<size_t>(dst.width) * 4,
            src.pixels + (static_cast<size_t>(c.sy) * src.width + c.sx) * 4, static_cast<size_t>(src.width) * 4,
            c.w, c.h};
  BlendRows(rows, weight.weight, weight.param);
}

// x2 and y2 are exclusive and are clamped to the surface, so a reversed or off-screen box returns
// before any work. The colour line is opaque, and it is built in the scratch lineA, which is
// resized to the clipped width. BlendRows turns param 255 into an opaque copy and param 0 into
// nothing.
void FillBox(Surface dst, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t bl, Blend b, Scratch& s) {
  int left = std::max(x1, 0), right = std::min(x2, dst.width);
  int top = std::max(y1, 0), bottom = std::min(y2, dst.height);
  if (right <= left || bottom <= top) return;
  int w = right - left;
  s.lineA.resize(static_cast<size_t>(w) * 4);
  Fill(Surface{s.lineA.data(), w, 1}, bl, g, r, 255);
  int param = b.mode == BlendMode::Alpha ? b.param : 255;
  // The same colour line under every row.
  Rows rows{dst.pixels + (static_cast<size_t>(top) * dst.width + left) * 4, static_cast<size_t>(dst.width) * 4,
            s.lineA.data(), 0, w, bottom - top};
  BlendRows(rows, RowWeight::Constant, param);
}

}  // namespace fast
}  // namespace tova::platform::raster
