// PNG reading and writing for captures, tests and the author's picture tools.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova::platform {

// A decoded picture: 32-bit B, G, R, A, pitch = width * 4, alpha not premultiplied.
struct PngPicture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the file carried an alpha channel or transparency
  std::vector<uint8_t> bgra;
};

std::optional<PngPicture> DecodePng(const uint8_t* data, size_t size);
std::optional<PngPicture> ReadPngFile(const std::string& path);

// Encodes BGRA pixels (pitch = width * 4); withAlpha = false writes an RGB file.
std::optional<std::vector<uint8_t>> EncodePng(int width, int height, const uint8_t* bgra, bool withAlpha);
bool WritePngFile(const std::string& path, int width, int height, const uint8_t* bgra, bool withAlpha);

}  // namespace tova::platform
