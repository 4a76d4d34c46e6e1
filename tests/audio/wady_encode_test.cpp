// The encoder: decode(encode(x)) stays close to x, each code is the nearest choice, the scale
// search finds the least error, and the stored loop predictors restart the loop exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio/wady.h"
#include "audio/wady_encode.h"

namespace tova {
namespace {

// A stereo mix of two tones with an attack and a click, so steps, big jumps and literals all occur.
std::vector<int16_t> Music(size_t frames, int rate, int channels) {
  // Interleaved: sample ch of frame f sits at f × channels + ch.
  std::vector<int16_t> out(frames * size_t(channels));
  for (size_t f = 0; f < frames; ++f) {
    double t = double(f) / rate;
    // The envelope rises linearly from 0 and reaches 1 at t = 0.05 s; this is the attack.
    double envelope = std::min(1.0, t * 20);
    for (int ch = 0; ch < channels; ++ch) {
      // Each channel has its own tone (220 Hz left, 330 Hz right) over a shared 1870 Hz tone, so
      // peaks reach about 13000.
      double v = envelope * (9000 * std::sin(2 * M_PI * (220 + 110 * ch) * t) + 4000 * std::sin(2 * M_PI * 1870 * t));
      // Every 5000 frames, at offset 2500, a click of ±30000 is placed, with opposite signs on the
      // two channels. It forces jumps too large for steps.
      if (f % 5000 == 2500) v = ch ? -30000 : 30000;
      out[f * size_t(channels) + size_t(ch)] = int16_t(std::lround(v));
    }
  }
  return out;
}

// Decodes the whole data of an encoded file once.
std::vector<int16_t> DecodeFirstPass(const std::vector<uint8_t>& file, WadyHeader& h) {
  EXPECT_EQ(ParseWadyHeader(file.data(), file.size(), file.size(), h), WadyHeaderError::kNone);
  // dataSize counts samples, one code byte each, so it also sizes the output.
  std::vector<int16_t> out(h.dataSize);
  // A first pass starts both predictors at 0. The final false leaves the output audible.
  int16_t left = 0, right = 0;
  DecodeWady(file.data() + kWadyHeaderSize, out.data(), h.Frames(), h.scale, left, right, h.channels, false);
  return out;
}

// Measured over a's length, so b must be at least as long.
double Rms(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += double(a[i] - b[i]) * double(a[i] - b[i]);
  return std::sqrt(sum / double(a.size()));
}

TEST(EncodeWady, DecodedSignalStaysCloseToTheInput) {
  for (int channels : {1, 2}) {
    const int rate = 22050;
    // 6/5 of a second: 26460 frames.
    const size_t frames = size_t(rate) * 6 / 5;
    std::vector<int16_t> input = Music(frames, rate, channels);
    WadyEncodeResult result;
    // Default options let the encoder pick the scale, which it reports in result.scale.
    ASSERT_EQ(EncodeWady(input.data(), frames, channels, rate, {}, result), WadyEncodeError::kNone);
    WadyHeader h;
    std::vector<int16_t> decoded = DecodeFirstPass(result.bytes, h);
    EXPECT_EQ(h.channels, channels);
    EXPECT_EQ(h.rate, uint32_t(rate));
    EXPECT_EQ(h.scale, result.scale);
    ASSERT_EQ(decoded.size(), input.size());
    double rms = Rms(decoded, input);
    // The error the encoder reports must match the error measured after decoding.
    EXPECT_NEAR(rms, result.rmsError, 0.01);
    EXPECT_LT(rms, 60.0) << "channels " << channels << ", scale " << result.scale;  // signal rms is about 7000
  }
}

TEST(EncodeWady, EveryCodeIsTheNearestFromItsPredictor) {
  const size_t frames = 3000;
  std::vector<int16_t> input = Music(frames, 8000, 1);
  for (int scale : {0, 1, 17, 255}) {
    WadyEncodeResult result;
    // The options are {scale, loop start frame}: a fixed scale with the loop at frame 0.
    ASSERT_EQ(EncodeWady(input.data(), frames, 1, 8000, {scale, 0}, result), WadyEncodeError::kNone);
    int16_t predictor = 0, unused = 0;
    for (size_t i = 0; i < frames; ++i) {
      // Tries all 256 codes from the current predictor. Each try works on the copy p, so the real
      // predictor is not moved.
      int bestError = 1 << 30;
      for (int code = 0; code < 256; ++code) {
        int16_t p = predictor, out;
        uint8_t c = uint8_t(code);
        DecodeWady(&c, &out, 1, scale, p, unused, 1, false);
        bestError = std::min(bestError, std::abs(out - input[i]));
      }
      int16_t out;
      // Decoding the stored code moves predictor on, so the next sample is judged from the state
      // the real decoder would hold.
      DecodeWady(&result.bytes[kWadyHeaderSize + i], &out, 1, scale, predictor, unused, 1, false);
      ASSERT_EQ(std::abs(out - input[i]), bestError) << "scale " << scale << ", sample " << i;
    }
  }
}

TEST(EncodeWady, ChosenScaleHasTheLeastError) {
  const size_t frames = 4000;  // short enough that the search encodes it whole
  std::vector<int16_t> input = Music(frames, 11025, 2);
  WadyEncodeResult result;
  ASSERT_EQ(EncodeWady(input.data(), frames, 2, 11025, {}, result), WadyEncodeError::kNone);
  // The chosen scale's total squared error must be no larger than that of any scale from 1 to 255.
  const uint64_t chosen = WadySquaredError(input.data(), frames, 2, result.scale);
  for (int scale = 1; scale <= 255; ++scale)
    ASSERT_LE(chosen, WadySquaredError(input.data(), frames, 2, scale)) << "scale " << scale;
}

TEST(EncodeWady, LoopStartRestartsBitExactly) {
  const int rate = 11025;
  const size_t frames = size_t(rate) * 2;
  for (int channels : {1, 2}) {
    // Loop points at both ends of the data (first and last frame), one past the first, and one in
    // the middle.
    for (uint32_t loopFrame : {0u, 1u, 12345u, uint32_t(frames - 1)}) {
      std::vector<int16_t> input = Music(frames, rate, channels);
      WadyEncodeResult result;
      // A fixed scale of 20.
      ASSERT_EQ(EncodeWady(input.data(), frames, channels, rate, {20, loopFrame}, result), WadyEncodeError::kNone);
      WadyHeader h;
      std::vector<int16_t> first = DecodeFirstPass(result.bytes, h);
      ASSERT_EQ(h.loopStart, loopFrame * uint32_t(channels));
      // The decoder at the loop point: predictors from the header, codes from L.
      int16_t left = h.loopLeft, right = h.loopRight;
      // The loop's codes run from loopStart, a sample index, to the end of the data; decoding
      // takes their count divided by channels as frames.
      std::vector<int16_t> again(h.dataSize - h.loopStart);
      DecodeWady(result.bytes.data() + kWadyHeaderSize + h.loopStart, again.data(), again.size() / size_t(channels),
                 h.scale, left, right, channels, false);
      std::vector<int16_t> expected(first.begin() + h.loopStart, first.end());
      // A bit-exact match holds only if the stored loopLeft and loopRight equal the predictors the
      // first pass held just before loopStart.
      EXPECT_EQ(again, expected) << "channels " << channels << ", loop at " << loopFrame;
    }
  }
}

TEST(EncodeWady, RefusesWhatTheFormatCannotHold) {
  // 200 zero samples cover every frame count used below.
  std::vector<int16_t> input(200, 0);
  struct Case {
    int channels, rate;
    size_t frames;
    WadyEncodeOptions options;
    WadyEncodeError expected;
  };
  // The limits: mono may reach 88200 Hz and stereo 44100 Hz, both 176400 bytes per second. Zero
  // frames is empty, and the loop must start before the last frame plus one: frame 10 of 10 is
  // refused, frame 9 accepted. -1 is accepted as the scale.
  const Case cases[] = {
      {3, 8000, 10, {}, WadyEncodeError::kChannels},
      {0, 8000, 10, {}, WadyEncodeError::kChannels},
      {2, 44101, 10, {}, WadyEncodeError::kRate},
      {1, 88201, 10, {}, WadyEncodeError::kRate},
      {1, 0, 10, {}, WadyEncodeError::kRate},
      {1, 8000, 0, {}, WadyEncodeError::kEmpty},
      {1, 8000, 10, {-1, 10}, WadyEncodeError::kLoopStart},
      {1, 8000, 10, {256, 0}, WadyEncodeError::kScale},
      {1, 88200, 10, {-1, 9}, WadyEncodeError::kNone},
  };
  for (const Case& c : cases) {
    WadyEncodeResult result;
    EXPECT_EQ(EncodeWady(input.data(), c.frames, c.channels, c.rate, c.options, result), c.expected)
        << c.channels << " x " << c.rate << ", " << c.frames << " frames";
  }
}

}  // namespace
}  // namespace tova
