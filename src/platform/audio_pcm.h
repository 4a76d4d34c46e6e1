// Decoded sound: 16-bit interleaved PCM at the file's own rate and channel count, and the
// decoders that make it from the bytes of a sound file (never from a path).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tova::platform {

struct PcmSound {
  int channels = 0;  // 1 or 2
  int rate = 0;      // frames per second
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Limits every decoder keeps to: rates outside them and longer sounds are refused, so a small
// malformed file cannot make the engine allocate without bound.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 192000;
constexpr size_t kMaxSoundFrames = size_t{60} * 60 * 48000;  // one hour at 48 kHz

// Ogg Vorbis through libvorbisfile, reading from memory. Mono and stereo only; a chained stream
// ends where a link changes the channel count or rate. Empty for anything that does not decode.
std::optional<PcmSound> DecodeOgg(const uint8_t* data, size_t size);

// RIFF "WAVE" with 8- or 16-bit integer PCM, mono or stereo. A data chunk that runs past the end
// of the file is cut to the whole frames present. Empty for anything else.
std::optional<PcmSound> DecodeWav(const uint8_t* data, size_t size);

// By the file's signature: "OggS" or "RIFF".
std::optional<PcmSound> DecodeSoundFile(const uint8_t* data, size_t size);

}  // namespace tova::platform
