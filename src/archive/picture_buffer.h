// A decoded picture as the archive look-ups hand it out: 32-bit blue, green, red, alpha,
// pitch = width * 4, alpha not premultiplied. The scene wraps it into a soft image.
#pragma once
#include <cstdint>
#include <vector>

namespace tova {

struct PictureBuffer {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the stored picture carries an alpha channel (JPEG pictures do not)
  std::vector<uint8_t> bgra;
};

}  // namespace tova
