// Sound files: the Ogg encoder and decoder round trip, WAV variants, and malformed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio_mixer.h"
#include "platform/audio_pcm.h"
#include "platform/ogg_encode.h"
#include "sound_samples.h"

namespace tova {
namespace {

using test::Tone;
using test::WavBytes;

TEST(OggFile, EncodesAndDecodesBackToTheSameSound) {
  struct Case {
    int channels, rate, frames;
  };
  for (const Case& c : {Case{1, 22050, 11025}, Case{2, 44100, 30000}}) {
    std::vector<int16_t> tone = Tone(c.frames, c.channels, c.rate, 440, 12000);
    std::string error;
    std::optional<std::vector<uint8_t>> ogg = platform::EncodeOgg(tone, c.channels, c.rate, 0.4f, &error);
    ASSERT_TRUE(ogg) << error;
    std::optional<platform::PcmSound> pcm = platform::DecodeSoundFile(ogg->data(), ogg->size());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->rate, c.rate);
    EXPECT_EQ(pcm->Frames(), static_cast<size_t>(c.frames));
    // Lossy, but the tone's level survives: compare the signal energy.
    double in = 0, out = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
      in += double(tone[i]) * tone[i];
      out += double(pcm->samples[i]) * pcm->samples[i];
    }
    EXPECT_NEAR(out / in, 1.0, 0.1);
    // The same input gives the same file.
    EXPECT_EQ(platform::EncodeOgg(tone, c.channels, c.rate, 0.4f, nullptr), ogg);
  }
  std::string error;
  EXPECT_FALSE(platform::EncodeOgg({0, 0}, 0, 44100, 0.4f, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::EncodeOgg({0, 0}, 2, 44100, 2.0f, &error));
}

TEST(OggFile, TruncatedFileDecodesWhatIsThereOrIsRefused) {
  std::vector<int16_t> tone = Tone(44100, 2, 44100, 300, 8000);
  std::vector<uint8_t> ogg = *platform::EncodeOgg(tone, 2, 44100, 0.3f, nullptr);
  for (size_t cut : {size_t{10}, size_t{200}, ogg.size() / 2}) {
    std::vector<uint8_t> part(ogg.begin(), ogg.begin() + cut);
    std::optional<platform::PcmSound> pcm = platform::DecodeOgg(part.data(), part.size());
    if (pcm) {
      EXPECT_LT(pcm->Frames(), 44100u) << cut;
    }
  }
}

TEST(WavFile, SixteenAndEightBitMonoAndStereo) {
  std::vector<int16_t> samples{0, 256, -256, 32512, -32768, 512};
  std::optional<platform::PcmSound> pcm = platform::DecodeWav(WavBytes(samples, 2, 22050).data(), 44 + 12);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->rate, 22050);
  EXPECT_EQ(pcm->samples, samples);
  std::vector<uint8_t> eight = WavBytes(samples, 1, 8000, 8);
  pcm = platform::DecodeSoundFile(eight.data(), eight.size());
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, samples);  // these values survive 8 bits exactly
}

TEST(WavFile, DataRunningPastTheEndIsCutToWholeFrames) {
  std::vector<uint8_t> bytes = WavBytes({1, 2, 3, 4, 5, 6}, 2, 44100);
  bytes.resize(bytes.size() - 3);  // one frame and a half byte lost
  std::optional<platform::PcmSound> pcm = platform::DecodeWav(bytes.data(), bytes.size());
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST(SoundFile, EveryMalformedFileIsRefused) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/sound_file";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(platform::DecodeSoundFile(bytes.data(), bytes.size())) << entry.path();
    platform::AudioMixer mixer;
    EXPECT_EQ(mixer.LoadSound(bytes.data(), bytes.size()), -1) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 10);
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// A long Ogg sound starts with its first two seconds decoded; the rest comes with DecodeAhead.
// Should playing overtake decoding, the sound waits, silent, and goes on when decoding does.
TEST(OggFile, LongSoundsAreDecodedWhileTheyPlay) {
  const int rate = 22050;
  std::vector<int16_t> tone = test::Tone(rate * 5, 1, rate, 200, 10000);
  std::vector<uint8_t> ogg = *platform::EncodeOgg(tone, 1, rate, 0.3f, nullptr);
  std::optional<platform::PcmSound> whole = platform::DecodeOgg(ogg.data(), ogg.size());
  ASSERT_TRUE(whole);

  platform::AudioMixer mixer;
  int handle = mixer.LoadSound(ogg.data(), ogg.size());
  ASSERT_GE(handle, 0);
  mixer.PlaySound(handle, false);
  // 2.5 s of output: two seconds of sound, then a wait for decoding.
  std::vector<int16_t> out(44100 * 5 / 2 * 2);
  mixer.Mix(out.data(), 44100 * 5 / 2);
  EXPECT_NE(out[2 * (44100 * 3 / 2)], 0);
  EXPECT_EQ(out[2 * (44100 * 9 / 4)], 0);
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  // Decoded in pieces, the sound goes on from where it waited, sample for sample.
  for (int i = 0; i < 10; ++i) mixer.DecodeAhead(500);
  std::vector<int16_t> rest(44100 * 4 * 2);
  mixer.Mix(rest.data(), 44100 * 4);
  EXPECT_FALSE(mixer.SoundPlaying(handle));
  const size_t resumed = 2 * rate;  // the first frame after the wait (one output frame is half of one)
  EXPECT_EQ(rest[0], whole->samples[resumed]);
  EXPECT_EQ(rest[2 * 2], whole->samples[resumed + 1]);
  int64_t heard = 0;
  for (size_t i = 0; i < 44100 * 3 * 2; ++i) heard += rest[i] != 0;
  EXPECT_GT(heard, 44100 * 3);
  // Looping comes back to the start once decoding is complete.
  mixer.PlaySound(handle, true);
  std::vector<int16_t> loop(44100 * 6 * 2);
  mixer.Mix(loop.data(), 44100 * 6);
  EXPECT_EQ(loop[2 * (44100 * 5 + 2)], whole->samples[1]);
}

}  // namespace
}  // namespace tova
