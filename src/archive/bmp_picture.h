// Reading Windows bitmap files ("PANIC.BMP"): uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel,
// bottom-up or top-down. Other forms (compressed, OS/2 headers) are refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "archive/picture_buffer.h"

namespace tova {

// Largest width or height accepted.
constexpr int kMaxBmpSide = 16384;

// The picture as opaque 32-bit pixels, or nothing when the bytes are not a bitmap this reader
// takes (a clear refusal, never a partial picture).
std::optional<PictureBuffer> DecodeBmp(const uint8_t* data, size_t size);

}  // namespace tova
