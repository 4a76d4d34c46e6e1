// Fast kernels: row blending in blocks of eight pixels, and the rectangle and box draws built
// on it. Each row kernel ends with a scalar tail computing the same formula.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/renderer_raster.h"
#include "platform/renderer_simd.h"

namespace tova::platform::raster {
namespace {

using simd::kAlphaByte;
using simd::kBlock;
using simd::U32x8;

// One pixel of the scalar tail: s over d with weight a.
inline void MixPixel(uint8_t* d, const uint8_t* s, uint32_t a) {
  for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(Div255(s[k] * a + d[k] * (255 - a)));
  d[3] = static_cast<uint8_t>(Div255(255 * a + d[3] * (255 - a)));
}

TOVA_SIMD_CLONES
void OpaqueRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) simd::Store(d + i * 4, simd::Load(s + i * 4) | kAlphaByte);
  for (; i < n; ++i) {
    std::memcpy(d + i * 4, s + i * 4, 3);
    d[i * 4 + 3] = 255;
  }
}

TOVA_SIMD_CLONES
void ConstantRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t a) {
  const U32x8 w = simd::Spread(U32x8{} + a);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    simd::Store(d + i * 4, simd::Mix(simd::Load(s + i * 4), simd::Load(d + i * 4), w));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, a);
}

TOVA_SIMD_CLONES
void SourceAlphaRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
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
    simd::Store(d + i * 4, simd::Mix(src, simd::Load(d + i * 4), simd::Spread(src >> 24)));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, s[i * 4 + 3]);
}

TOVA_SIMD_CLONES
void SourceAlphaScaledRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t param) {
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

TOVA_SIMD_CLONES
void PerPixelRow(uint8_t* __restrict d, const uint8_t* __restrict s, int n, const uint8_t* __restrict alphas) {
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    uint64_t w8 = simd::Word(alphas + i);
    if (w8 == 0) continue;
    U32x8 src = simd::Load(s + i * 4);
    if (w8 == ~uint64_t{0}) {
      simd::Store(d + i * 4, src | kAlphaByte);
      continue;
    }
    simd::Store(d + i * 4, simd::Mix(src, simd::Load(d + i * 4), simd::Spread(simd::LoadWeights(alphas + i))));
  }
  for (; i < n; ++i) MixPixel(d + i * 4, s + i * 4, alphas[i]);
}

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

RowWeightParam WeightFor(const Blend& b) {
  int p = b.mode == BlendMode::Alpha ? std::clamp(b.param, 0, 255) : 255;
  if (p == 0) return {RowWeight::Constant, 0};
  if (b.trans) return {p == 255 ? RowWeight::SourceAlpha : RowWeight::SourceAlphaScaled, p};
  return {p == 255 ? RowWeight::Opaque : RowWeight::Constant, p};
}

void Fill(Surface dst, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  uint32_t value = b | (g << 8) | (r << 16) | (uint32_t{a} << 24);
  FillWords(dst.pixels, static_cast<size_t>(dst.width) * dst.height, value);
}

namespace fast {

void BlendRow(uint8_t* dst, const uint8_t* src, int n, RowWeight weight, int param, const uint8_t* alphas) {
  switch (weight) {
    case RowWeight::Opaque:
      OpaqueRow(dst, src, n);
      break;
    case RowWeight::Constant:
      if (param >= 255) OpaqueRow(dst, src, n);
      else if (param > 0) ConstantRow(dst, src, n, static_cast<uint32_t>(param));
      break;
    case RowWeight::SourceAlpha:
      SourceAlphaRow(dst, src, n);
      break;
    case RowWeight::SourceAlphaScaled:
      if (param >= 255) SourceAlphaRow(dst, src, n);
      else if (param > 0) SourceAlphaScaledRow(dst, src, n, static_cast<uint32_t>(param));
      break;
    case RowWeight::PerPixel:
      PerPixelRow(dst, src, n, alphas);
      break;
  }
}

void DrawRect(Surface dst, Source src, int x, int y, int sx, int sy, int w, int h, Blend b, Scratch&) {
  Clipped c;
  if (!ClipRect(dst.width, dst.height, src.width, src.height, x, y, sx, sy, w, h, c)) return;
  RowWeightParam weight = WeightFor(b);
  for (int j = 0; j < c.h; ++j) {
    uint8_t* d = dst.pixels + (static_cast<size_t>(c.y + j) * dst.width + c.x) * 4;
    const uint8_t* s = src.pixels + (static_cast<size_t>(c.sy + j) * src.width + c.sx) * 4;
    BlendRow(d, s, c.w, weight.weight, weight.param, nullptr);
  }
}

void FillBox(Surface dst, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t bl, Blend b, Scratch& s) {
  int left = std::max(x1, 0), right = std::min(x2, dst.width);
  int top = std::max(y1, 0), bottom = std::min(y2, dst.height);
  if (right <= left || bottom <= top) return;
  int w = right - left;
  s.lineA.resize(static_cast<size_t>(w) * 4);
  Fill(Surface{s.lineA.data(), w, 1}, bl, g, r, 255);
  int param = b.mode == BlendMode::Alpha ? b.param : 255;
  for (int y = top; y < bottom; ++y) {
    BlendRow(dst.pixels + (static_cast<size_t>(y) * dst.width + left) * 4, s.lineA.data(), w, RowWeight::Constant, param,
             nullptr);
  }
}

}  // namespace fast
}  // namespace tova::platform::raster
