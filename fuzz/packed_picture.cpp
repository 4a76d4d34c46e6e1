// Fuzz target: the packed picture decoder with all its stages.
#include <cstddef>
#include <cstdint>

#include "archive/packed_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to 4 million pixels, so that a large declared picture cannot slow every run down.
  auto picture = tova::DecodePackedPicture(data, size, 4u << 20);
  if (picture && picture->bgra.size() != static_cast<size_t>(picture->width) * picture->height * 4) __builtin_trap();
  return 0;
}
