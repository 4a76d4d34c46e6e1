// WADY entries: the header checks and, for an accepted header, decoding all its codes in both
// the sounding and the silenced form. Inputs beginning with "RIFF" go to the tools' WAV reader,
// whose files come from authors' sound editors.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../tools/wav_file.cpp"
#include "audio/wady.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) {
    tova::tool::WavData wav;
    std::string error;
    if (tova::tool::ReadWav(std::vector<uint8_t>(data, data + size), wav, error)) {
      if (wav.channels < 1 || wav.samples.size() % size_t(wav.channels) != 0) __builtin_trap();
    } else if (error.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  tova::WadyHeader header;
  if (tova::ParseWadyHeader(data, size, size, header) != tova::WadyHeaderError::kNone) return 0;
  std::vector<int16_t> out(header.dataSize);
  for (bool silence : {false, true}) {
    int16_t left = header.loopLeft, right = header.loopRight;
    tova::DecodeWady(data + tova::kWadyHeaderSize, out.data(), header.Frames(), header.scale, left, right,
                     header.channels, silence);
  }
  return 0;
}
