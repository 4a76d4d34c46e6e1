#include "audio/wady_encode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/wady.h"

namespace tova {

namespace {

// Excerpts the scale search encodes when the clip is longer than their total.
constexpr int kSearchPieces = 8;
constexpr int kSearchPieceMs = 250;

struct Choice {
  uint8_t code;
  int16_t value;
};

// The literal nearest to x.
Choice NearestLiteral(int x) {
  int v = (x >= 0 ? x + 256 : x - 255) / 512;  // round to the nearest multiple of 512
  if (v > 63) v = 63;
  if (v < -64) v = -64;
  return {uint8_t(0x80 | (v & 0x7F)), int16_t(v * 512)};
}

// The distinct step values of one scale, rising, with their codes (0 and 64 both add nothing;
// code 0 stands for both).
struct StepSet {
  int32_t value[127];
  uint8_t code[127];
};

StepSet BuildStepSet(int scale) {
  const WadyStepTable& table = WadySteps();
  StepSet set;
  int i = 0;
  for (int k = 63; k >= 1; --k, ++i) {
    set.value[i] = table[64 + k] * scale;
    set.code[i] = uint8_t(64 + k);
  }
  for (int k = 0; k <= 63; ++k, ++i) {
    set.value[i] = table[k] * scale;
    set.code[i] = uint8_t(k);
  }
  return set;
}

int16_t Wrap(int v) { return int16_t(uint16_t(v)); }

// The code whose decoded value (after the decoder's 16-bit wrap) is nearest to x. A step v gives
// x + e where e = v - (x - p) - 65536k lies in the window [-32768 - x, 32767 - x], which holds 0.
// For the best v and its k, the step value next to t = x - p + 65536k on the side of e is at
// least as near and inside the window too, so the two neighbours of each t are the only
// candidates.
Choice BestCode(int predictor, int x, const StepSet& steps) {
  Choice best = NearestLiteral(x);
  int bestError = std::abs(best.value - x);
  const int32_t* begin = steps.value;
  const int32_t* end = steps.value + 127;
  const int d = x - predictor;
  for (int k = -5; k <= 5 && bestError != 0; ++k) {
    const int t = d + 65536 * k;
    if (t < begin[0] - 65536 || t > end[-1] + 65536) continue;
    const int32_t* above = std::lower_bound(begin, end, t);
    for (const int32_t* v : {above - 1, above}) {
      if (v < begin || v >= end) continue;
      const int16_t value = Wrap(predictor + *v);
      const int error = std::abs(value - x);
      if (error < bestError) {
        bestError = error;
        best = {steps.code[v - begin], value};
      }
    }
  }
  return best;
}

// Where EncodeRange stores codes and the predictors at the loop frame (both optional).
struct EncodeTarget {
  uint8_t* codes = nullptr;
  int16_t (*loopPredictors)[2] = nullptr;
  size_t loopFrame = 0;
};

// Encodes frames [begin, end) on from the given predictors and adds the squared error to `error`;
// stops early once the error passes `limit` (the scale search drops such a scale anyway).
void EncodeRange(const int16_t* samples, size_t begin, size_t end, int channels, const StepSet& steps,
                 int16_t (&predictors)[2], uint64_t& error, uint64_t limit = UINT64_MAX,
                 const EncodeTarget& target = {}) {
  uint8_t* codes = target.codes;
  int16_t (*loopPredictors)[2] = target.loopPredictors;
  const size_t loopFrame = target.loopFrame;
  for (size_t f = begin; f < end && error <= limit; ++f) {
    if (loopPredictors && f == loopFrame) {
      (*loopPredictors)[0] = predictors[0];
      (*loopPredictors)[1] = predictors[1];
    }
    for (int ch = 0; ch < channels; ++ch) {
      const int x = samples[f * size_t(channels) + size_t(ch)];
      Choice choice = BestCode(predictors[ch], x, steps);
      predictors[ch] = choice.value;
      const int64_t d = choice.value - x;
      error += uint64_t(d * d);
      if (codes) codes[f * size_t(channels) + size_t(ch)] = choice.code;
    }
  }
}

int SearchScale(const int16_t* samples, size_t frames, int channels, int rate) {
  const size_t piece = size_t(rate) * kSearchPieceMs / 1000;
  const bool whole = frames <= piece * kSearchPieces;
  int bestScale = 1;
  uint64_t bestError = UINT64_MAX;
  for (int scale = 1; scale <= 255; ++scale) {
    const StepSet steps = BuildStepSet(scale);
    uint64_t error = 0;
    if (whole) {
      int16_t predictors[2] = {0, 0};
      EncodeRange(samples, 0, frames, channels, steps, predictors, error, bestError);
    } else {
      for (int i = 0; i < kSearchPieces && error <= bestError; ++i) {
        size_t begin = (frames - piece) * size_t(i) / (kSearchPieces - 1);
        int16_t predictors[2] = {0, 0};
        EncodeRange(samples, begin, begin + piece, channels, steps, predictors, error, bestError);
      }
    }
    if (error < bestError) {
      bestError = error;
      bestScale = scale;
    }
  }
  return bestScale;
}

}  // namespace

const char* WadyEncodeErrorText(WadyEncodeError error) {
  switch (error) {
    case WadyEncodeError::kNone: return "no error";
    case WadyEncodeError::kChannels: return "only mono and stereo can be encoded";
    case WadyEncodeError::kRate: return "sample rate must be 1..88200 (mono) or 1..44100 (stereo)";
    case WadyEncodeError::kEmpty: return "no samples";
    case WadyEncodeError::kTooLong: return "too long for a 32-bit data size";
    case WadyEncodeError::kLoopStart: return "loop start is not before the last sample";
    case WadyEncodeError::kScale: return "step scale must be 0..255";
  }
  return "unknown error";
}

uint64_t WadySquaredError(const int16_t* samples, size_t frames, int channels, int scale) {
  const StepSet steps = BuildStepSet(scale);
  int16_t predictors[2] = {0, 0};
  uint64_t error = 0;
  EncodeRange(samples, 0, frames, channels, steps, predictors, error);
  return error;
}

WadyEncodeError EncodeWady(const int16_t* samples, size_t frames, int channels, int rate,
                           const WadyEncodeOptions& options, WadyEncodeResult& out) {
  if (channels != 1 && channels != 2) return WadyEncodeError::kChannels;
  if (rate < 1 || uint64_t(rate) * uint64_t(channels) > kWadyMaxSamplesPerSecond) return WadyEncodeError::kRate;
  if (frames == 0) return WadyEncodeError::kEmpty;
  if (uint64_t(frames) * uint64_t(channels) > UINT32_MAX - kWadyHeaderSize) return WadyEncodeError::kTooLong;
  if (options.loopStartFrame >= frames) return WadyEncodeError::kLoopStart;
  if (options.scale > 255 || options.scale < -1) return WadyEncodeError::kScale;

  const int scale = options.scale >= 0 ? options.scale : SearchScale(samples, frames, channels, rate);
  const StepSet steps = BuildStepSet(scale);

  const size_t dataSize = frames * size_t(channels);
  out.bytes.assign(kWadyHeaderSize + dataSize, 0);
  int16_t predictors[2] = {0, 0};
  int16_t loopPredictors[2] = {0, 0};
  uint64_t error = 0;
  EncodeRange(samples, 0, frames, channels, steps, predictors, error, UINT64_MAX,
              {out.bytes.data() + kWadyHeaderSize, &loopPredictors, options.loopStartFrame});

  WadyHeader header;
  header.scale = uint8_t(scale);
  header.channels = uint16_t(channels);
  header.rate = uint32_t(rate);
  header.dataSize = uint32_t(dataSize);
  header.loopStart = options.loopStartFrame * uint32_t(channels);
  header.loopLeft = loopPredictors[0];
  header.loopRight = channels == 2 ? loopPredictors[1] : 0;
  WriteWadyHeader(header, out.bytes.data());
  out.scale = scale;
  out.rmsError = std::sqrt(double(error) / double(dataSize));
  return WadyEncodeError::kNone;
}

}  // namespace tova
