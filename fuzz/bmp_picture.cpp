// Fuzz target: any bytes as "PANIC.BMP". The reader refuses or gives a whole opaque picture.
#include <cstddef>
#include <cstdint>

#include "archive/bmp_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto picture = tova::DecodeBmp(data, size);
  if (!picture) return 0;
  if (picture->width < 1 || picture->height < 1 ||
      picture->bgra.size() != static_cast<size_t>(picture->width) * picture->height * 4) {
    __builtin_trap();
  }
  for (size_t i = 3; i < picture->bgra.size(); i += 4) {
    if (picture->bgra[i] != 255) __builtin_trap();
  }
  return 0;
}
