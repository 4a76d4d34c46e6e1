/*
 * Decodes RIFF WAVE from memory by walking its chunks from byte 12. Each fmt chunk overwrites the
 * format, and the first data chunk decides the result. DecodeSoundFile picks the Ogg or WAV
 * decoder by the first four bytes.
 */
#include "platform/audio_wav.h"

#include <cstring>

#include "platform/audio_ogg.h"
#include "platform/little_endian.h"

namespace tova::platform {

namespace {

struct Format {
  int tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

}  // namespace

std::optional<PcmSound> DecodeWav(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Format format;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = data + at;
    const uint32_t length = ReadLe32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Only the first 16 bytes of the format are read; any extension is skipped with the chunk.
      if (length < 16 || available < 16) return std::nullopt;
      format.tag = ReadLe16(chunk + 8);
      format.channels = ReadLe16(chunk + 10);
      format.rate = ReadLe32(chunk + 12);
      format.bits = ReadLe16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A data chunk ahead of any fmt chunk, or with an unsupported format, rejects the whole
      // file.
      if (!haveFormat || format.tag != 1 || (format.channels != 1 && format.channels != 2) ||
          (format.bits != 8 && format.bits != 16) || format.rate < kMinSoundRate || format.rate > kMaxSoundRate) {
        return std::nullopt;
      }
      const size_t bytesPerFrame = static_cast<size_t>(format.channels) * (format.bits / 8);
      // The result is cut to whole frames. For example, stereo 16-bit uses 4 bytes per frame, so a
      // length of 1000 with only 998 bytes present gives 249 frames.
      size_t frames = (length < available ? length : available) / bytesPerFrame;
      if (frames == 0 || frames > kMaxSoundFrames) return std::nullopt;
      PcmSound pcm;
      pcm.channels = format.channels;
      pcm.rate = static_cast<int>(format.rate);
      pcm.samples.resize(frames * format.channels);
      const uint8_t* in = data + body;
      for (size_t i = 0; i < pcm.samples.size(); ++i) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
        pcm.samples[i] = format.bits == 16 ? static_cast<int16_t>(ReadLe16(in + i * 2))
                                           : static_cast<int16_t>((in[i] - 128) * 256);
      }
      return pcm;
    }
    // Chunks are padded to an even length.
    const uint64_t next = static_cast<uint64_t>(body) + length + (length & 1);
    // A chunk running past the file ends the walk with no sound found.
    if (next > size) break;
    at = static_cast<size_t>(next);
  }
  return std::nullopt;
}

std::optional<PcmSound> DecodeSoundFile(const uint8_t* data, size_t size) {
  // Shorter than a signature: nothing to tell apart.
  if (data == nullptr || size < 4) return std::nullopt;
  if (std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size);
  if (std::memcmp(data, "RIFF", 4) == 0) return DecodeWav(data, size);
  return std::nullopt;
}

}  // namespace tova::platform
