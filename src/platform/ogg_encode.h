// Ogg Vorbis encoding for the author's tools and for tests: 16-bit PCM in, file bytes out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova::platform {

// Variable-bit-rate encoding at quality -0.1 .. 1.0 (0.4 is about 128 kbit/s for stereo
// 44.1 kHz). Samples are interleaved, `channels` (1..8) per frame. Empty, with the reason in
// *error, when the format is refused by the encoder.
std::optional<std::vector<uint8_t>> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                                              float quality, std::string* error);

}  // namespace tova::platform
