// Arithmetic on values scripts can set to anything: the 32-bit S variables wrap as 32-bit
// integers do, and screen coordinates are kept within a range where adding offsets cannot
// overflow (anything that far out is off the screen anyway).
#pragma once
#include <algorithm>
#include <cstdint>

namespace tova {

// The low 32 bits, as a 32-bit variable keeps them.
inline int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

constexpr int64_t kCoordLimit = int64_t{1} << 24;

// A drawing coordinate: sums of positions and offsets, limited to +-2^24.
inline int Coord(int64_t value) { return static_cast<int>(std::clamp(value, -kCoordLimit, kCoordLimit)); }

}  // namespace tova
