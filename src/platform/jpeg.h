// JPEG pictures: decoding from memory into 32-bit blue, green, red, alpha (alpha 255), and
// encoding for the author's tools and tests. libjpeg-turbo underneath.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tova::platform {

struct JpegPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;  // pitch = width * 4, every alpha byte 255
};

// Pictures of more pixels than this (8192 x 8192) are refused before memory is reserved.
constexpr uint64_t kMaxJpegPixels = 8192ull * 8192ull;

// Decodes a baseline or progressive JPEG (grey or colour). Empty for anything libjpeg refuses,
// CMYK pictures, pictures over the size limit and progressive files of more than 500 scans.
// Damaged data that libjpeg can still decode (a truncated end, for example) gives a picture.
// maxPixels lowers the size limit (the fuzz target keeps its runs short with it).
std::optional<JpegPicture> DecodeJpeg(const uint8_t* data, size_t size, uint64_t maxPixels = kMaxJpegPixels);

// Encodes BGRA pixels (alpha ignored) at quality 1..100. Empty on failure.
std::optional<std::vector<uint8_t>> EncodeJpeg(int width, int height, const uint8_t* bgra, int quality);

}  // namespace tova::platform
