// The music stream on the platform mixer: twelve seconds of a looping six-second clip come out
// of the mix sample for sample as the encoder's first pass, then its loop, at the stream volume.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/music_stream.h"
#include "audio/stream_output_platform.h"
#include "audio/wady.h"
#include "audio/wady_encode.h"
#include "platform/audio_mixer.h"
#include "support/frame_check.h"

namespace tova {
namespace {

constexpr int kRate = platform::AudioMixer::kOutputRate;
constexpr int kFrameSamples = kRate / 60;  // one display frame of output

TEST(StreamOnMixer, LoopsSeamlesslyThroughRefills) {
  const size_t frames = size_t(kRate) * 6;
  const uint32_t loopFrame = kRate * 5 / 2;
  std::vector<int16_t> input(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    double t = double(f) / kRate;
    input[2 * f] = int16_t(std::lround(8000 * std::sin(2 * M_PI * 330 * t)));
    input[2 * f + 1] = int16_t(std::lround(6000 * std::sin(2 * M_PI * 495 * t + 1)));
  }
  WadyEncodeResult encoded;
  ASSERT_EQ(EncodeWady(input.data(), frames, 2, kRate, {12, loopFrame}, encoded), WadyEncodeError::kNone);
  test::TempFolder folder;
  const std::string path = folder.File("tv_bgm.tva");
  ASSERT_TRUE(test::WriteBytes(path, encoded.bytes));

  // What the stream should play: the first pass, then the loop over and over.
  std::vector<int16_t> first(frames * 2);
  int16_t left = 0, right = 0;
  DecodeWady(encoded.bytes.data() + kWadyHeaderSize, first.data(), frames, 12, left, right, 2, false);
  auto expectedAt = [&](size_t frame, int channel) {
    if (frame >= frames) frame = loopFrame + (frame - frames) % (frames - loopFrame);
    return first[2 * frame + size_t(channel)];
  };

  platform::AudioMixer mixer;
  PlatformStreamOutput output(mixer);
  MusicStream stream;
  ASSERT_TRUE(OpenStreamDevice(stream, &output));
  StreamLevels levels;
  StartStream(stream, path, 0, kStreamToFileEnd, levels);
  ASSERT_TRUE(stream.active);
  const int32_t gain = platform::AudioMixer::AttenuationGain(StreamAttenuation(stream, levels));

  std::vector<int16_t> mixed(kFrameSamples * 2);
  size_t played = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    ServiceStream(stream, false);
    mixer.Mix(mixed.data(), kFrameSamples);
    for (int i = 0; i < kFrameSamples; ++i, ++played) {
      for (int ch = 0; ch < 2; ++ch) {
        int16_t expected = int16_t((int64_t(expectedAt(played, ch)) * gain) >> 16);
        ASSERT_EQ(mixed[2 * i + ch], expected) << "output frame " << played << ", channel " << ch;
      }
    }
  }
  EXPECT_TRUE(stream.looped);

  // Stopping releases the mixer's buffer: the mix is silent.
  StopStream(stream);
  mixer.Mix(mixed.data(), kFrameSamples);
  for (int16_t s : mixed) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace tova
