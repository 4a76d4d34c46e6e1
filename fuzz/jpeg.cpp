// Fuzz target: JPEG decoding from memory, as the JPEG archive's pictures are loaded.
#include <cstddef>
#include <cstdint>

#include "platform/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to 4 million pixels, so that a large declared picture cannot slow every run down.
  auto picture = tova::platform::DecodeJpeg(data, size, 4u << 20);
  if (picture) {
    if (picture->bgra.size() != static_cast<size_t>(picture->width) * picture->height * 4) __builtin_trap();
    for (size_t i = 3; i < picture->bgra.size(); i += 4) {
      if (picture->bgra[i] != 255) __builtin_trap();
    }
  }
  return 0;
}
