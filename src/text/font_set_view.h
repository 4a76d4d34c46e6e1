// A writable view of 32-bit pixels (bytes blue, green, red, alpha; alpha not premultiplied), as
// a soft image gives it: the glyph and small-font drawing write through it, clipped to it.
#pragma once
#include <cstdint>

namespace tova {

struct BgraView {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row

  uint8_t* Row(int y) const { return pixels + static_cast<intptr_t>(y) * pitch; }
};

// Stores a 32-bit pixel value (0xAARRGGBB) as its four bytes B, G, R, A.
inline void StoreBgraPixel(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

inline uint32_t LoadBgraPixel(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace tova
