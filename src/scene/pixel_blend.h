// The engine's one CPU alpha blend, on plain pixel views. BlendOnto (scene/blend_onto.h) applies it
// to soft images; the pixel form is kept apart so it can be used and tested on any buffer.
#pragma once
#include <cstdint>

namespace tova {

// A 32-bit picture in memory: bytes B, G, R, A per pixel, pitch in bytes.
struct PixelView {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

struct ConstPixelView {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Blends src onto dst with its top-left corner at (x, y), clipped to both pictures. For every
// covered source pixel with alpha a, colour byte k of the destination becomes
// ((255 - a) * dst_k + a * src_k) >> 8. 255 is not special: an opaque byte s becomes
// (s * 255) >> 8. The destination alpha byte is left as it was.
void BlendPixels(const PixelView& dst, int x, int y, const ConstPixelView& src);

}  // namespace tova
