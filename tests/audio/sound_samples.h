// Small sounds for the audio tests, made in memory.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_pcm.h"

namespace tova::test {

// A ramp 0, step, 2 step, ... of `frames` frames (right channel negated when stereo).
inline platform::PcmSound Ramp(int frames, int step, int channels = 1, int rate = 44100) {
  platform::PcmSound pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  for (int i = 0; i < frames; ++i) {
    // The product is cast to int16_t, so a caller must keep (frames - 1) * step within its range.
    // For example, step 256 allows at most 128 frames.
    pcm.samples.push_back(static_cast<int16_t>(i * step));
    // Samples are interleaved left then right, so frame i sits at index 2i.
    if (channels == 2) pcm.samples.push_back(static_cast<int16_t>(-i * step));
  }
  return pcm;
}

// A sine tone of the given length and amplitude.
inline std::vector<int16_t> Tone(int frames, int channels, int rate, double hz, double amplitude) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    // The index counts frames, not samples, and every channel of a frame gets the same value. The
    // cast truncates toward zero.
    const double value = amplitude * std::sin(2 * 3.141592653589793 * hz * i / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(value));
  }
  return samples;
}

// A RIFF WAVE file of 16-bit (or 8-bit) PCM.
inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int rate, int bits = 16) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    if (bits == 8) {
      // Keeps only the high byte, offset to unsigned. For example, 256 gives 1 + 128 = 129 and
      // -32768 gives 0. Only multiples of 256 come back unchanged.
      data.push_back(static_cast<uint8_t>((s >> 8) + 128));
    } else {
      // 16-bit samples are written little-endian, low byte first.
      data.push_back(static_cast<uint8_t>(s & 0xFF));
      data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
  }
  auto u32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [](std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
  // 36 counts "WAVE" (4 bytes), the fmt chunk with its header (8 + 16) and the data chunk's header
  // (8). The header totals 44 bytes.
  u32(out, static_cast<uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  u32(out, 16);
  u16(out, 1);
  u16(out, channels);
  u32(out, rate);
  // Byte rate. For example, 22050 Hz stereo at 16 bits gives 88200.
  u32(out, rate * channels * bits / 8);
  // Block align: bytes per frame, for example 4 for 16-bit stereo.
  u16(out, channels * bits / 8);
  u16(out, bits);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  u32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace tova::test
