// Pixel kernels of the software renderer. Every drawing operation exists twice with the same
// signature: `ref::` is a plain per-pixel loop written to be obviously right, `fast::` works row
// by row on blocks of eight pixels that the compiler turns into SIMD code. Tests compare the
// two pixel for pixel; the renderer draws with `fast::`. The formulas are documented in
// renderer.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/renderer.h"

namespace tova::platform::raster {

// A BGRA picture to draw into, pitch = width * 4.
struct Surface {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// A BGRA picture to draw from, pitch = width * 4.
struct Source {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// The blend state of one draw: mode, parameter 0..255, and whether the source's own alpha
// counts ("trans flag").
struct Blend {
  BlendMode mode = BlendMode::None;
  int param = 255;
  bool trans = false;
};

// Rounded division by 255 of 0..65025 + 127: exact for every product of two bytes.
constexpr uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// The weight of one source pixel: its alpha (or 255 without the trans flag), scaled by the
// blend parameter in alpha mode.
constexpr int EffectiveAlpha(int sourceAlpha, const Blend& b) {
  int a = b.trans ? sourceAlpha : 255;
  return b.mode == BlendMode::Alpha ? static_cast<int>(Div255(static_cast<uint32_t>(a * b.param))) : a;
}

// Opacity t(m) of a rule draw for rule value m (0..255).
int RuleOpacity(int m, int border, int range);

// One sampling position of a bilinear stretch: destination index i of dstSize maps to source
// pixel `index` with the next pixel weighted frac / 256.
struct Tap {
  int index = 0;
  int frac = 0;
};
Tap BilinearTap(int64_t i, int srcSize, int64_t dstSize);

// The part of a source rectangle that lands inside both pictures.
struct Clipped {
  int x = 0, y = 0, sx = 0, sy = 0, w = 0, h = 0;
};
// Cuts (sx, sy, w, h) to the source, then the placement at (x, y) to the destination, keeping
// source pixel (sx + i, sy + j) on destination pixel (x + i, y + j). False when nothing is left.
bool ClipRect(int dstW, int dstH, int srcW, int srcH, int x, int y, int sx, int sy, int w, int h, Clipped& out);

// Fills the whole surface with one BGRA value (shared: there is nothing to get wrong).
void Fill(Surface dst, uint8_t b, uint8_t g, uint8_t r, uint8_t a);

// How the fast row kernel weights a row of source pixels: Opaque (weight 255), Constant
// (weight `param`), SourceAlpha (the source alpha), SourceAlphaScaled (source alpha x param /
// 255, rounded).
enum class RowWeight { Opaque, Constant, SourceAlpha, SourceAlphaScaled };
struct RowWeightParam {
  RowWeight weight = RowWeight::Opaque;
  int param = 255;
};
// The row weighting that a blend state gives to a source with its own alpha.
RowWeightParam WeightFor(const Blend& b);

// A rectangle of rows for the blend kernel. Pitches are in bytes; a pitch of 0 uses the same
// row again.
struct Rows {
  uint8_t* dst = nullptr;
  size_t dstPitch = 0;
  const uint8_t* src = nullptr;
  size_t srcPitch = 0;
  int w = 0;
  int h = 0;
};

// Working memory of the fast kernels, kept by the renderer so drawing does not allocate once
// the buffers have grown to the largest draw.
struct Scratch {
  std::vector<uint8_t> lineA;
  std::vector<uint8_t> lineB;
  std::vector<uint8_t> lineOut;
  std::vector<int32_t> columnIndex;
  std::vector<uint16_t> columnWeights;
};

namespace ref {
// The rectangle (sx, sy, w, h) of src with its top-left at (x, y).
void DrawRect(Surface dst, Source src, int x, int y, int sx, int sy, int w, int h, Blend b);
// All of src stretched into (x1, y1)-(x2, y2), x2 and y2 exclusive.
void DrawStretched(Surface dst, Source src, int x1, int y1, int x2, int y2, Blend b);
// The box (x1, y1)-(x2, y2), x2 and y2 exclusive, in colour (r, g, b).
void FillBox(Surface dst, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t bl, Blend b);
// src at (x, y) through rule (grey level = its blue channel), border 0..255 and range.
void DrawRuled(Surface dst, Source src, Source rule, int x, int y, int border, int range, Blend b);
}  // namespace ref

namespace fast {
void DrawRect(Surface dst, Source src, int x, int y, int sx, int sy, int w, int h, Blend b, Scratch& s);
void DrawStretched(Surface dst, Source src, int x1, int y1, int x2, int y2, Blend b, Scratch& s);
void FillBox(Surface dst, int x1, int y1, int x2, int y2, uint8_t r, uint8_t g, uint8_t bl, Blend b, Scratch& s);
void DrawRuled(Surface dst, Source src, Source rule, int x, int y, int border, int range, Blend b, Scratch& s);

// The blend kernel: h rows of w source pixels over w destination pixels, weighted as `weight`
// says (param only where it names it).
void BlendRows(const Rows& rows, RowWeight weight, int param);
// One row of n pixels.
void BlendRow(uint8_t* dst, const uint8_t* src, int n, RowWeight weight, int param);
}  // namespace fast


}  // namespace tova::platform::raster
