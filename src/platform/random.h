// The engine's own pseudo-random generator: numbers 0..32767 from a 32-bit linear congruential
// state, so that a seed gives the same sequence on every machine.
#pragma once
#include <cstdint>

namespace tova::platform {

struct RandomGenerator {
  uint32_t state = 1;

  void Seed(uint32_t seed) { state = seed; }
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

}  // namespace tova::platform
