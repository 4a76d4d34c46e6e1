// PCM WAV files for the author's tools: read any common PCM or float WAV into 16-bit interleaved
// samples, write 16-bit PCM.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tova::tool {

struct WavData {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved, channels per frame
};

// Accepts RIFF "WAVE" files whose format is integer PCM of 8, 16, 24 or 32 bits or 32-bit float
// (also in the extensible format record), 1..8 channels. Wider samples keep their top 16 bits,
// 8-bit samples are widened, float is scaled and clamped. A data chunk longer than the file is cut
// to the whole frames present. Anything else fails with a message in `error`.
bool ReadWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);

// A 44-byte header and 16-bit PCM samples.
std::vector<uint8_t> WriteWav(const WavData& wav);

}  // namespace tova::tool
