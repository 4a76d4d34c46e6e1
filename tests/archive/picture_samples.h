// Small, varied test pictures: photographic, flat colour, transparent, 1 x 1, odd widths, noise.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tova::test {

// Rows top to bottom, four bytes per pixel, width × height × 4 bytes in bgra.
struct SamplePicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;
};

// One linear congruential step; the result drops the low 8 bits of the seed, leaving 24 bits.
inline uint32_t NextRandom(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

inline SamplePicture MakeSample(const std::string& name, int width, int height,
                                void (*paint)(int x, int y, uint32_t& seed, uint8_t* bgra)) {
  SamplePicture picture{name, width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // Every picture restarts at seed 7 and paints row by row, so its noise is the same on every call
  // of VariedPictures.
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint(x, y, seed, &picture.bgra[(static_cast<size_t>(y) * width + x) * 4]);
  }
  return picture;
}

inline std::vector<SamplePicture> VariedPictures() {
  std::vector<SamplePicture> pictures;
  pictures.push_back(MakeSample("photographic", 97, 61, [](int x, int y, uint32_t& seed, uint8_t* p) {
    // n lies from -3 to 3 and nudges each colour channel before clamping to 0..255.
    int n = static_cast<int>(NextRandom(seed) % 7) - 3;
    p[0] = static_cast<uint8_t>(std::clamp(x * 2 + n, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(100 + static_cast<int>(40 * std::sin(x * 0.2 + y * 0.1)) + n, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(y * 4 + n, 0, 255));
    p[3] = 255;
  }));
  pictures.push_back(MakeSample("flat colour", 64, 48, [](int, int, uint32_t&, uint8_t* p) {
    p[0] = 30, p[1] = 140, p[2] = 220, p[3] = 255;
  }));
  pictures.push_back(MakeSample("transparent sprite", 45, 70, [](int x, int y, uint32_t&, uint8_t* p) {
    int dx = x - 22, dy = y - 35;
    int d2 = dx * dx + dy * dy / 2;
    // Inside the ellipse d2 < 300; alpha fades over the rim from 251 to 299 as (300 - d2) × 5, 245
    // down to 5, is 255 further in, and outside every byte is 0.
    bool inside = d2 < 300;
    p[0] = inside ? 40 : 0, p[1] = inside ? static_cast<uint8_t>(60 + y) : 0, p[2] = inside ? 200 : 0;
    p[3] = inside ? (d2 > 250 ? static_cast<uint8_t>((300 - d2) * 5) : 255) : 0;
  }));
  pictures.push_back(MakeSample("1 x 1", 1, 1, [](int, int, uint32_t&, uint8_t* p) {
    p[0] = 1, p[1] = 2, p[2] = 3, p[3] = 4;
  }));
  pictures.push_back(MakeSample("odd width 7 x 5", 7, 5, [](int x, int y, uint32_t&, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x * 30), p[1] = static_cast<uint8_t>(y * 50), p[2] = 9, p[3] = 255;
  }));
  pictures.push_back(MakeSample("odd width 333 x 3 stripes", 333, 3, [](int x, int, uint32_t&, uint8_t* p) {
    // Blue and green switch between 10 and 250 every 5 columns; red counts x, wrapping past 255.
    uint8_t v = (x / 5) % 2 ? 250 : 10;
    p[0] = v, p[1] = v, p[2] = static_cast<uint8_t>(x), p[3] = 255;
  }));
  pictures.push_back(MakeSample("noise", 31, 31, [](int, int, uint32_t& seed, uint8_t* p) {
    uint32_t r = NextRandom(seed);
    p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(r >> 8), p[2] = static_cast<uint8_t>(r >> 16);
    p[3] = static_cast<uint8_t>(NextRandom(seed));
  }));
  pictures.push_back(MakeSample("long flat run", 300, 40, [](int x, int y, uint32_t&, uint8_t* p) {
    // All zero but nine opaque blue pixels, x 101 to 109 on row 20.
    bool mark = y == 20 && x > 100 && x < 110;
    p[0] = mark ? 255 : 0, p[1] = 0, p[2] = 0, p[3] = mark ? 255 : 0;
  }));
  return pictures;
}

}  // namespace tova::test
