// The reference kernels: one pixel at a time, each formula written out as renderer.h states
// it. They are slow on purpose; the fast kernels are tested against them.
#include <algorithm>
#include <cstdint>

#include "platform/renderer_raster.h"

namespace tova::platform::raster {

int RuleOpacity(int m, int border, int range) {
  int b = std::clamp(border, 0, 255);
  int r = std::clamp(range, 0, 255) + 1;
  int c = 256 - ((b * (65536 / r + 256)) >> 8);
  return std::clamp(m * 256 / r + c, 0, 255);
}

Tap BilinearTap(int64_t i, int srcSize, int64_t dstSize) {
  // ((2i + 1) * srcSize * 65536) / (2 * dstSize), with the 2 cancelled so that no product
  // can pass 2^62 (i < 2^32, srcSize <= 2^14).
  int64_t u = (2 * i + 1) * srcSize * 32768 / dstSize - 32768;
  if (u < 0) u = 0;
  Tap tap{static_cast<int>(u >> 16), static_cast<int>((u >> 8) & 255)};
  if (tap.index >= srcSize - 1) tap = Tap{srcSize - 1, 0};
  return tap;
}

namespace ref {
namespace {

// The weight of a source pixel under the blend state.
int Weight(int sourceAlpha, const Blend& b) {
  int a = b.trans ? sourceAlpha : 255;
  if (b.mode == BlendMode::Alpha) a = (a * b.param + 127) / 255;
  return a;
}

// Blends colour (b, g, r) with weight a into the destination pixel d.
void Put(uint8_t* d, const uint8_t* bgr, int a) {
  for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((bgr[k] * a + d[k] * (255 - a) + 127) / 255);
  d[3] = static_cast<uint8_t>((255 * a + d[3] * (255 - a) + 127) / 255);
}

bool Inside(int64_t x, int64_t y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

uint8_t* At(Surface s, int64_t x, int64_t y) { return s.pixels + (y * s.width + x) * 4; }
const uint8_t* At(Source s, int64_t x, int64_t y) { return s.pixels + (y * s.width + x) * 4; }

}  // namespace

void DrawRect(Surface dst, Source src, int x, int y, int sx, int sy, int w, int h, Blend b) {
  // Every source pixel of the rectangle that exists, placed relative to (sx, sy).
  for (int64_t py = std::max(sy, 0); py < std::min<int64_t>(int64_t{sy} + h, src.height); ++py) {
    for (int64_t px = std::max(sx, 0); px < std::min<int64_t>(int64_t{sx} + w, src.width); ++px) {
      int64_t dx = x + (px - sx), dy = y + (py - sy);
      if (!Inside(dx, dy, dst.width, dst.height)) continue;
      const uint8_t* s = At(src, px, py);
      Put(At(dst, dx, dy), s, Weight(s[3], b));
    }
  }
}

void DrawStretched(Surface dst, Source src, int x1, int y1, int x2, int y2, Blend b) {
  int64_t dw = int64_t{x2} - x1, dh = int64_t{y2} - y1;
  if (dw <= 0 || dh <= 0 || src.width <= 0 || src.height <= 0) return;
  int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2, dst.height);
  int64_t left = std::max<int64_t>(x1, 0), right = std::min<int64_t>(x2, dst.width);
  for (int64_t y = top; y < bottom; ++y) {
    Tap row = BilinearTap(y - y1, src.height, dh);
    int row2 = std::min(row.index + 1, src.height - 1);
    for (int64_t x = left; x < right; ++x) {
      Tap col = BilinearTap(x - x1, src.width, dw);
      int col2 = std::min(col.index + 1, src.width - 1);
      uint8_t sample[4];
      for (int k = 0; k < 4; ++k) {
        int upper = (At(src, col.index, row.index)[k] * (256 - col.frac) + At(src, col2, row.index)[k] * col.frac + 128) >> 8;
        int lower = (At(src, col.index, row2)[k] * (256 - col.frac) + At(src, col2, row2)[k] * col.frac + 128) >> 8;
        sample[k] = static_cast<uint8_t>((upper * (256 - row.frac) + lower * row.frac + 128) >> 8);
      }
      Put(At(dst, x, y), sample, Weight(sample[3], b));
    }
  }
}

void FillBox(Surface dst, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t bl, Blend b) {
  const uint8_t bgr[3] = {bl, g, r};
  int a = b.mode == BlendMode::Alpha ? b.param : 255;
  for (int64_t y = std::max(y1, 0); y < std::min(y2, dst.height); ++y) {
    for (int64_t x = std::max(x1, 0); x < std::min(x2, dst.width); ++x) Put(At(dst, x, y), bgr, a);
  }
}

void DrawRuled(Surface dst, Source src, Source rule, int x, int y, int border, int range, Blend b) {
  for (int64_t j = 0; j < std::min(src.height, rule.height); ++j) {
    for (int64_t i = 0; i < std::min(src.width, rule.width); ++i) {
      int64_t dx = int64_t{x} + i, dy = int64_t{y} + j;
      if (!Inside(dx, dy, dst.width, dst.height)) continue;
      int t = RuleOpacity(At(rule, i, j)[0], border, range);
      int a = b.mode == BlendMode::Alpha ? (t * b.param + 127) / 255 : t;
      Put(At(dst, dx, dy), At(src, i, j), a);
    }
  }
}

}  // namespace ref
}  // namespace tova::platform::raster
