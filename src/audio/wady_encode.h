// Encoding 16-bit PCM into the engine's "WADY" audio format (the author's tool).
//
// Each sample gets the code whose decoded value lies closest to it: a step from the channel's
// predictor (with the decoder's 16-bit wrap) or a literal. Without a given step scale, every scale
// 1..255 is tried on excerpts of the clip and the one with the least squared error is used. The
// header stores the predictors as the decoder has them when it reaches the loop start, so a
// looping stream restarts there exactly as on its first pass.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tova {

struct WadyEncodeOptions {
  int scale = -1;               // 0..255; -1 = search
  uint32_t loopStartFrame = 0;  // where a looping stream goes on after the end
};

enum class WadyEncodeError { kNone, kChannels, kRate, kEmpty, kTooLong, kLoopStart, kScale };

const char* WadyEncodeErrorText(WadyEncodeError error);

struct WadyEncodeResult {
  std::vector<uint8_t> bytes;  // header and codes
  int scale = 0;
  double rmsError = 0;  // of the decoded samples against the input
};

// `samples` holds `frames` frames of `channels` interleaved samples at `rate` frames per second.
WadyEncodeError EncodeWady(const int16_t* samples, size_t frames, int channels, int rate,
                           const WadyEncodeOptions& options, WadyEncodeResult& out);

// The squared error of encoding these samples with one scale (used by the scale search).
uint64_t WadySquaredError(const int16_t* samples, size_t frames, int channels, int scale);

}  // namespace tova
