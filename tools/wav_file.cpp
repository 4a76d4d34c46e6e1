/*
 * Reads RIFF WAVE bytes into 16-bit interleaved samples and writes them back as 16-bit PCM.
 * ReadWav walks the chunks from offset 12, hands the "fmt " chunk to ParseFormat to fill a Format
 * record, then converts the first "data" chunk after it one sample at a time through
 * ConvertSample; other chunks are skipped. WriteWav always emits the same 44-byte header, one
 * format chunk and one data chunk.
 */
#include "wav_file.h"

#include <cmath>
#include <cstring>

#include "platform/little_endian.h"

namespace tova::tool {

namespace {

using platform::ReadLe16;
using platform::ReadLe32;
using platform::WriteLe16;
using platform::WriteLe32;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// For the extensible record, tag is replaced by the sub-format's first two bytes, so later code
// only sees the PCM or float tag.
struct Format {
  uint16_t tag = 0;
  int channels = 0;
  uint32_t rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool ParseFormat(const uint8_t* p, uint32_t size, Format& format, std::string& error) {
  if (size < 16) {
    error = "format chunk is shorter than 16 bytes";
    return false;
  }
  // The offsets follow the standard format record: tag 0, channels 2, rate 4, block align 12, bits
  // 14; the byte rate at 8 is not read.
  format.tag = ReadLe16(p);
  format.channels = ReadLe16(p + 2);
  format.rate = ReadLe32(p + 4);
  format.blockAlign = ReadLe16(p + 12);
  format.bits = ReadLe16(p + 14);
  if (format.tag == kFormatExtensible) {
    if (size < 40) {
      error = "extensible format chunk is shorter than 40 bytes";
      return false;
    }
    format.tag = ReadLe16(p + 24);  // first two bytes of the sub-format identifier
  }
  if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
    error = "format " + std::to_string(format.tag) + " is neither integer PCM nor float";
    return false;
  }
  if (format.channels < 1 || format.channels > 8) {
    error = std::to_string(format.channels) + " channels (1..8 are read)";
    return false;
  }
  if (format.rate < 1 || format.rate > 384000) {
    error = "sample rate " + std::to_string(format.rate) + " is out of range";
    return false;
  }
  bool bitsOk = format.tag == kFormatFloat ? format.bits == 32
                                           : (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
  if (!bitsOk) {
    error = std::to_string(format.bits) + "-bit samples are not read";
    return false;
  }
  // Block align must equal one frame's bytes (stereo 24-bit: 2 * 24 / 8 = 6); ReadWav relies on
  // this to step bits / 8 bytes per sample and to count whole frames.
  if (format.blockAlign != format.channels * format.bits / 8) {
    error = "block alignment " + std::to_string(format.blockAlign) + " does not match the channels and bits";
    return false;
  }
  return true;
}

int16_t ConvertSample(const uint8_t* p, const Format& format) {
  if (format.tag == kFormatFloat) {
    uint32_t raw = ReadLe32(p);
    float f;
    std::memcpy(&f, &raw, 4);
    double v = double(f) * 32768.0;
    // v == v is false only for NaN, which becomes silence; full scale 1.0 gives 32768, which is
    // clamped to 32767.
    if (!(v == v)) return 0;  // NaN
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return int16_t(std::lround(v));
  }
  switch (format.bits) {
    // 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    // Wider integers keep the two top bytes of the little-endian sample and drop the rest without
    // rounding.
    case 8: return int16_t((int(p[0]) - 128) * 256);
    case 16: return int16_t(ReadLe16(p));
    case 24: return int16_t(ReadLe16(p + 1));
    default: return int16_t(ReadLe16(p + 2));
  }
}

}  // namespace

bool ReadWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t chunkSize = ReadLe32(chunk + 4);
    size_t body = pos + 8;
    size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize > available) {
        error = "format chunk runs past the end of the file";
        return false;
      }
      if (!ParseFormat(bytes.data() + body, chunkSize, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data chunk comes before the format chunk";
        return false;
      }
      // A data chunk that claims more than the file holds is cut to what is present, and a partial
      // last frame is dropped: 10 bytes with block align 4 give 2 frames.
      size_t dataSize = chunkSize < available ? chunkSize : available;
      size_t frames = dataSize / size_t(format.blockAlign);
      const int sampleBytes = format.bits / 8;
      out.channels = format.channels;
      out.rate = int(format.rate);
      out.samples.resize(frames * size_t(format.channels));
      const uint8_t* p = bytes.data() + body;
      for (size_t i = 0; i < out.samples.size(); ++i, p += sampleBytes) out.samples[i] = ConvertSample(p, format);
      return true;
    }
    // An oversized chunk that is not data ends the walk, leading to the missing-chunk errors
    // below.
    if (chunkSize > available) break;
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

std::vector<uint8_t> WriteWav(const WavData& wav) {
  const uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
  const uint32_t blockAlign = uint32_t(wav.channels) * 2;
  std::vector<uint8_t> out(44 + size_t(dataBytes));
  uint8_t* p = out.data();
  std::memcpy(p, "RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus the
  // samples.
  WriteLe32(p + 4, 36 + dataBytes);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  WriteLe32(p + 16, 16);
  WriteLe16(p + 20, kFormatPcm);
  WriteLe16(p + 22, uint32_t(wav.channels));
  WriteLe32(p + 24, uint32_t(wav.rate));
  WriteLe32(p + 28, uint32_t(wav.rate) * blockAlign);
  WriteLe16(p + 32, blockAlign);
  WriteLe16(p + 34, 16);
  std::memcpy(p + 36, "data", 4);
  WriteLe32(p + 40, dataBytes);
  // Each sample is stored as its two's-complement bits, low byte first.
  for (size_t i = 0; i < wav.samples.size(); ++i) WriteLe16(p + 44 + 2 * i, uint16_t(wav.samples[i]));
  return out;
}

}  // namespace tova::tool
