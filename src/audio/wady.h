// The engine's compressed audio format "WADY": one 8-bit code per sample per channel that
// expands to 16-bit PCM. A code below 128 adds a step from a 128-entry table (times the file's
// step scale) to the channel's predictor, wrapping at 16 bits; a code of 128 and up sets the
// predictor to its low 7 bits (signed) times 512. The header stores a loop start together with
// the predictor values the decoder has there, so a stream can restart at the loop seamlessly.
//
// Layout (little-endian, offsets from the start of the entry):
//    0  4  "WADY"
//    4  1  unused
//    5  1  step scale S
//    6  2  channels C (1 or 2)
//    8  4  sample rate R
//   12  4  data size N in bytes (one code per sample per channel)
//   16  8  unused
//   24  4  loop start L in bytes from the start of the data
//   28  2  left (or mono) predictor at the loop start
//   30  2  right predictor at the loop start
//   32 16  output wave format: tag 1, channels, rate, bytes per second, block align, bits 16
//   48  N  codes, interleaved left, right
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace tova {

constexpr size_t kWadyHeaderSize = 48;
// The stream's buffers hold four seconds of 44100 Hz stereo, so rate x channels is limited.
constexpr uint32_t kWadyMaxSamplesPerSecond = 88200;

struct WadyHeader {
  uint8_t scale = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t dataSize = 0;   // N
  uint32_t loopStart = 0;  // L
  int16_t loopLeft = 0;
  int16_t loopRight = 0;
  // The output wave format as stored (checked against channels and rate).
  uint16_t formatTag = 0;
  uint16_t formatChannels = 0;
  uint32_t formatRate = 0;
  uint32_t formatBytesPerSecond = 0;
  uint16_t formatBlockAlign = 0;
  uint16_t formatBits = 0;

  uint32_t Frames() const { return channels ? dataSize / channels : 0; }
};

enum class WadyHeaderError {
  kNone,
  kShort,          // fewer than 48 bytes
  kMagic,          // not "WADY"
  kChannels,       // C not 1 or 2
  kRate,           // R is 0, or R x C above 88200
  kDataSize,       // N is 0, not whole frames, or runs past the entry
  kLoopStart,      // L not inside the data or not at a frame start
  kOutputFormat,   // the wave format is not 16-bit PCM of the same channels and rate
};

const char* WadyHeaderErrorText(WadyHeaderError error);

// Reads and checks the header at the start of `bytes`; `entrySize` is the whole entry (header and
// data) and bounds N. Every field is filled as far as it was read, also on failure.
WadyHeaderError ParseWadyHeader(const uint8_t* bytes, size_t size, uint64_t entrySize, WadyHeader& out);

// Writes a header (the output format is derived from channels and rate).
void WriteWadyHeader(const WadyHeader& header, uint8_t* out);

// The step table: 64 rising steps, 0 at 64, then the same steps falling.
using WadyStepTable = std::array<int16_t, 128>;
const WadyStepTable& WadySteps();

// The sample a literal code (128..255) sets.
constexpr int WadyLiteralValue(uint8_t code) { return ((int(code & 0x7F) ^ 0x40) - 0x40) * 512; }

// Decodes `frames` frames of `channels` codes each into 16-bit samples, carrying the predictors
// (mono uses `left` only). With `silence` set the output is 0 while the predictors still advance
// (a stream that plays once, after its first pass).
void DecodeWady(const uint8_t* codes, int16_t* out, size_t frames, int scale, int16_t& left, int16_t& right,
                int channels, bool silence);

}  // namespace tova
