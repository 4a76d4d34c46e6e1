/*
 * Reads and writes the 48-byte WADY header and decodes its one-byte sample codes into 16-bit PCM.
 * Codes from 128 up are passed whole to WadyLiteralValue. Lower codes add a step from the step
 * table, times the header's scale, to the previous sample of the same channel. DecodeWady carries
 * each channel's previous sample in and out through left and right, so a stream can be decoded in
 * pieces.
 */
#include "audio/wady.h"

#include <cstring>

#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::ReadLe16;
using platform::ReadLe32;
using platform::WriteLe16;
using platform::WriteLe32;

// The rising half of the step table.
constexpr int16_t kSteps[64] = {
    0,   2,   4,   6,   8,   10,  12,  15,  18,  21,  24,  28,  32,  36,  40,  44,  49,  54,  59,  64,  70,  76,
    82,  88,  95,  102, 109, 116, 124, 132, 140, 148, 160, 170, 180, 190, 200, 210, 220, 230, 240, 255, 270, 285,
    300, 320, 340, 360, 380, 400, 425, 450, 475, 500, 525, 550, 580, 610, 650, 700, 750, 800, 900, 1000,
};

// Entries 0..63 hold the rising steps, entry 64 holds zero, and entries 65..127 hold the same
// steps negated, so code 3 adds 6 and code 67 subtracts 6 before scaling.
constexpr WadyStepTable BuildSteps() {
  WadyStepTable table{};
  for (int c = 0; c < 64; ++c) table[c] = kSteps[c];
  table[64] = 0;
  for (int k = 1; k < 64; ++k) table[64 + k] = int16_t(-kSteps[k]);
  return table;
}

constexpr WadyStepTable kStepTable = BuildSteps();

inline int16_t DecodeOne(uint8_t code, int16_t predictor, int scale) {
  if (code >= 128) return int16_t(WadyLiteralValue(code));
  // The sum is cut to 16 bits: predictor 32000 plus step 1000 at scale 2 gives 34000, which is
  // stored as -31536.
  return int16_t(uint16_t(predictor + kStepTable[code] * scale));  // wraps, no clamping
}

}  // namespace

const WadyStepTable& WadySteps() { return kStepTable; }

const char* WadyHeaderErrorText(WadyHeaderError error) {
  switch (error) {
    case WadyHeaderError::kNone: return "no error";
    case WadyHeaderError::kShort: return "shorter than the 48-byte header";
    case WadyHeaderError::kMagic: return "not a WADY file";
    case WadyHeaderError::kChannels: return "channel count is not 1 or 2";
    case WadyHeaderError::kRate: return "sample rate is 0 or rate x channels exceeds 88200";
    case WadyHeaderError::kDataSize: return "data size is 0, not whole frames, or runs past the entry";
    case WadyHeaderError::kLoopStart: return "loop start is outside the data or not at a frame start";
    case WadyHeaderError::kOutputFormat: return "output format is not 16-bit PCM of the same channels and rate";
  }
  return "unknown error";
}

WadyHeaderError ParseWadyHeader(const uint8_t* bytes, size_t size, uint64_t entrySize, WadyHeader& out) {
  // Reset first, so an entry that is too short or wrongly tagged leaves every field at its
  // default.
  out = WadyHeader{};
  if (size < kWadyHeaderSize) return WadyHeaderError::kShort;
  if (std::memcmp(bytes, "WADY", 4) != 0) return WadyHeaderError::kMagic;
  out.scale = bytes[5];
  out.channels = ReadLe16(bytes + 6);
  out.rate = ReadLe32(bytes + 8);
  out.dataSize = ReadLe32(bytes + 12);
  out.loopStart = ReadLe32(bytes + 24);
  out.loopLeft = int16_t(ReadLe16(bytes + 28));
  out.loopRight = int16_t(ReadLe16(bytes + 30));
  out.formatTag = ReadLe16(bytes + 32);
  out.formatChannels = ReadLe16(bytes + 34);
  out.formatRate = ReadLe32(bytes + 36);
  out.formatBytesPerSecond = ReadLe32(bytes + 40);
  out.formatBlockAlign = ReadLe16(bytes + 44);
  out.formatBits = ReadLe16(bytes + 46);

  if (out.channels != 1 && out.channels != 2) return WadyHeaderError::kChannels;
  // The product is taken in 64 bits, so a very large rate cannot wrap below the limit.
  if (out.rate == 0 || uint64_t(out.rate) * out.channels > kWadyMaxSamplesPerSecond) return WadyHeaderError::kRate;
  // The data size counts codes, one per sample per channel, so it must divide into whole frames
  // and fit in the entry after the header.
  if (out.dataSize == 0 || out.dataSize % out.channels != 0 ||
      uint64_t(out.dataSize) + kWadyHeaderSize > entrySize)
    return WadyHeaderError::kDataSize;
  if (out.loopStart >= out.dataSize || out.loopStart % out.channels != 0) return WadyHeaderError::kLoopStart;
  // Tag 1 with matching channels, matching rate, 16 bits and a block of two bytes per channel is
  // exactly what WriteWadyHeader writes.
  if (out.formatTag != 1 || out.formatChannels != out.channels || out.formatRate != out.rate ||
      out.formatBits != 16 || out.formatBlockAlign != out.channels * 2)
    return WadyHeaderError::kOutputFormat;
  return WadyHeaderError::kNone;
}

void WriteWadyHeader(const WadyHeader& header, uint8_t* out) {
  // Zeroing first fills the bytes that no field owns.
  std::memset(out, 0, kWadyHeaderSize);
  std::memcpy(out, "WADY", 4);
  out[5] = header.scale;
  WriteLe16(out + 6, header.channels);
  WriteLe32(out + 8, header.rate);
  WriteLe32(out + 12, header.dataSize);
  WriteLe32(out + 24, header.loopStart);
  WriteLe16(out + 28, uint16_t(header.loopLeft));
  WriteLe16(out + 30, uint16_t(header.loopRight));
  WriteLe16(out + 32, 1);
  WriteLe16(out + 34, header.channels);
  WriteLe32(out + 36, header.rate);
  // The output format is derived from channels and rate: 22050 Hz mono gives 44100 bytes per
  // second and a block of 2.
  WriteLe32(out + 40, header.rate * header.channels * 2u);
  WriteLe16(out + 44, header.channels * 2u);
  WriteLe16(out + 46, 16);
}

void DecodeWady(const uint8_t* codes, int16_t* out, size_t frames, int scale, int16_t& left, int16_t& right,
                int channels, bool silence) {
  int16_t l = left;
  int16_t r = right;
  if (channels == 1) {
    for (size_t i = 0; i < frames; ++i) {
      l = DecodeOne(codes[i], l, scale);
      // The predictor advances even when silence is asked for, so decoding resumes in step after a
      // silent stretch.
      out[i] = silence ? 0 : l;
    }
  } else {
    for (size_t i = 0; i < frames; ++i) {
      l = DecodeOne(codes[2 * i], l, scale);
      r = DecodeOne(codes[2 * i + 1], r, scale);
      out[2 * i] = silence ? 0 : l;
      out[2 * i + 1] = silence ? 0 : r;
    }
  }
  left = l;
  // In mono, right is passed back unchanged.
  right = r;
}

}  // namespace tova
