// Fast rule draw: eight pixels at a time, the rule values become weights and the snapshot is
// blended with them; blocks of weight 0 are skipped and blocks of weight 255 copied.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/renderer_raster.h"
#include "platform/renderer_simd.h"

namespace tova::platform::raster {
namespace {

using simd::kBlock;
using simd::U32x8;
typedef int32_t I32x8 __attribute__((vector_size(32)));
using simd::U8x8;

// t(m) = clamp(m * 256 / r + c, 0, 255) without a division: m * 256 / r = (m * k) >> 16 with
// k = ceil(2^24 / r). The error of k stays below 255 / 65536 < 1 / r for every r up to 256,
// so the quotient is exact (and m * k fits 32 bits: 255 * 2^24 < 2^32).
struct Curve {
  uint32_t k = 0;
  int32_t c = 0;
  bool scaled = false;  // alpha mode: t * param / 255 (rounded)
  uint32_t param = 255;
};

Curve MakeCurve(int border, int range, const Blend& b) {
  int bd = std::clamp(border, 0, 255);
  uint32_t r = static_cast<uint32_t>(std::clamp(range, 0, 255) + 1);
  Curve curve;
  curve.k = ((1u << 24) + r - 1) / r;
  curve.c = 256 - ((bd * (65536 / static_cast<int32_t>(r) + 256)) >> 8);
  curve.scaled = b.mode == BlendMode::Alpha && b.param < 255;
  curve.param = static_cast<uint32_t>(b.param);
  return curve;
}

TOVA_SIMD_INLINE uint8_t Weight(uint32_t m, const Curve& curve) {
  int32_t t = std::clamp(static_cast<int32_t>((m * curve.k) >> 16) + curve.c, 0, 255);
  return static_cast<uint8_t>(curve.scaled ? Div255(static_cast<uint32_t>(t) * curve.param) : static_cast<uint32_t>(t));
}

// The weights of the eight pixels whose rule pixels start at p, 0..255 in 32-bit lanes.
TOVA_SIMD_INLINE U32x8 BlockWeights(const uint8_t* p, const Curve& curve, U32x8 k, I32x8 c) {
  U32x8 m = simd::Load(p) & 0xFFu;
  I32x8 t = (I32x8)((m * k) >> 16) + c;
  t = t < 0 ? 0 : t;
  t = t > 255 ? 255 : t;
  U32x8 w = (U32x8)t;
  return curve.scaled ? simd::Div255(w * curve.param) : w;
}

TOVA_SIMD_INLINE void RuleRow(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict rule, int n,
                              const Curve& curve) {
  const U32x8 k = U32x8{} + curve.k;
  const I32x8 c = I32x8{} + curve.c;
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    U32x8 w = BlockWeights(rule + i * 4, curve, k, c);
    U8x8 bytes = __builtin_shufflevector((simd::U8x32)w, (simd::U8x32)w, 0, 4, 8, 12, 16, 20, 24, 28);
    uint64_t all;
    std::memcpy(&all, &bytes, sizeof all);
    if (all == 0) continue;
    U32x8 src = simd::Load(s + i * 4);
    if (all == ~uint64_t{0}) {
      simd::Store(d + i * 4, src | simd::kAlphaByte);
      continue;
    }
    simd::Store(d + i * 4, simd::Mix(src, simd::Load(d + i * 4), simd::Spread(w)));
  }
  for (; i < n; ++i) simd::MixPixel(d + i * 4, s + i * 4, Weight(rule[i * 4], curve));
}

// h rows; the snapshot, the rule and the destination each with their own pitch.
struct RuleRows {
  uint8_t* dst;
  size_t dstPitch;
  const uint8_t* src;
  size_t srcPitch;
  const uint8_t* rule;
  size_t rulePitch;
  int w;
  int h;
};

TOVA_SIMD_CLONES
void RuleRect(RuleRows r, Curve curve) {
  for (int j = 0; j < r.h; ++j) RuleRow(r.dst + j * r.dstPitch, r.src + j * r.srcPitch, r.rule + j * r.rulePitch, r.w, curve);
}

}  // namespace

namespace fast {

void DrawRuled(Surface dst, Source src, Source rule, int x, int y, int border, int range, Blend b, Scratch&) {
  Clipped c;
  int w = std::min(src.width, rule.width), h = std::min(src.height, rule.height);
  if (!ClipRect(dst.width, dst.height, w, h, x, y, 0, 0, w, h, c)) return;
  RuleRows rows{dst.pixels + (static_cast<size_t>(c.y) * dst.width + c.x) * 4, static_cast<size_t>(dst.width) * 4,
                src.pixels + (static_cast<size_t>(c.sy) * src.width + c.sx) * 4, static_cast<size_t>(src.width) * 4,
                rule.pixels + (static_cast<size_t>(c.sy) * rule.width + c.sx) * 4, static_cast<size_t>(rule.width) * 4,
                c.w, c.h};
  RuleRect(rows, MakeCurve(border, range, b));
}

}  // namespace fast
}  // namespace tova::platform::raster
