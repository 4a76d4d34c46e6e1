// Sound files: the Ogg encoder and decoder round trip, WAV variants, and malformed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio_mixer.h"
#include "platform/audio_pcm.h"
#include "platform/ogg_encode.h"
#include "sound_samples.h"
#include "support/frame_check.h"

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

// A long Ogg sound plays from a window of two seconds of decoded sound that DecodeAhead keeps
// filled ahead of the play position, pulled as a device pulls (1024 frames at a time). Across
// its end it goes on from its loop start, sample for sample; the window never grows; should
// playing overtake decoding, the sound waits, silent, and goes on where it stopped.
TEST(OggFile, LongSoundsPlayFromAWindowThatFollowsThePlayPosition) {
  const int rate = 44100;
  const size_t length = rate * 5;
  std::vector<int16_t> tone = test::Tone(static_cast<int>(length), 1, rate, 200, 10000);
  std::vector<uint8_t> ogg = *platform::EncodeOgg(tone, 1, rate, 0.3f, nullptr);
  std::optional<platform::PcmSound> whole = platform::DecodeOgg(ogg.data(), ogg.size());
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->Frames(), length);

  platform::AudioMixer mixer;
  int handle = mixer.LoadSound(ogg.data(), ogg.size());
  ASSERT_GE(handle, 0);
  const size_t window = size_t{2} * rate * sizeof(int16_t);
  EXPECT_EQ(mixer.DecodedBytes(), window);
  const size_t loopStart = rate * 3 / 2;
  mixer.SetSoundLoopStart(handle, static_cast<int64_t>(loopStart));
  mixer.PlaySound(handle, true);
  auto expected = [&](size_t t) { return whole->samples[t < length ? t : loopStart + (t - length) % (length - loopStart)]; };

  std::vector<int16_t> block(1024 * 2);
  size_t t = 0, mismatches = 0;
  for (; t < length * 3; t += 1024) {  // three times the length: twice round the loop
    mixer.DecodeAhead(30);
    mixer.Mix(block.data(), 1024);
    for (size_t i = 0; i < 1024; ++i) mismatches += block[i * 2] != expected(t + i);
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(mixer.DecodedBytes(), window);
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  EXPECT_FALSE(mixer.SoundFailed(handle));

  // No decoding for three seconds of output: the window runs dry, the sound waits silent.
  std::vector<int16_t> dry(rate * 3 * 2);
  mixer.Mix(dry.data(), rate * 3);
  EXPECT_EQ(dry[2 * (rate * 5 / 2)], 0);
  EXPECT_EQ(dry.back(), 0);
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  size_t played = dry.size() / 2;  // frames heard of the dry stretch: the window's worth
  while (played > 0 && dry[(played - 1) * 2] == 0) --played;
  EXPECT_GE(played, size_t{2} * rate - 2048);
  EXPECT_LE(played, size_t{2} * rate);
  mismatches = 0;
  for (size_t i = 0; i < played; ++i) mismatches += dry[i * 2] != expected(t + i);
  mixer.DecodeAhead(30);
  mixer.Mix(block.data(), 1024);
  for (size_t i = 0; i < 1024; ++i) mismatches += block[i * 2] != expected(t + played + i);
  EXPECT_EQ(mismatches, 0u);

  // Played again from the top once it has gone round: decoded again from the start.
  mixer.PlaySound(handle, false);
  mismatches = 0;
  for (t = 0; t < length; t += 1024) {
    mixer.DecodeAhead(30);
    mixer.Mix(block.data(), 1024);
    for (size_t i = 0; i < 1024 && t + i < length; ++i) mismatches += block[i * 2] != expected(t + i);
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_FALSE(mixer.SoundPlaying(handle));
}

// A long Ogg played from its archive file is read as it plays. When its data cannot be read
// on part-way (here the file is cut short under it), it stops there and says so, instead of
// playing on as a shorter (or looping) sound.
TEST(OggFile, ALongSoundThatBreaksOffPartWayIsReportedNotShortened) {
  const int rate = 44100;
  std::vector<int16_t> tone = test::Tone(rate * 20, 2, rate, 300, 10000);
  std::vector<uint8_t> ogg = *platform::EncodeOgg(tone, 2, rate, 0.3f, nullptr);
  test::TempFolder folder;
  const std::string path = folder.path() + "/tv_ogm.tva";
  std::vector<uint8_t> file(100, 0);  // the entry lies at offset 100 of its archive
  file.insert(file.end(), ogg.begin(), ogg.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  platform::AudioMixer mixer;
  int handle = mixer.LoadSoundFile(path, 100, ogg.size());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(mixer.LoadSoundFile(path, 100, ogg.size() + 1), -1) << "an entry past the end of its file";
  std::filesystem::resize_file(path, 100 + ogg.size() / 2);
  mixer.PlaySound(handle, true);
  std::vector<int16_t> block(1024 * 2);
  int blocks = 0;
  for (; blocks < 2000 && mixer.SoundPlaying(handle); ++blocks) {
    mixer.DecodeAhead(30);
    mixer.Mix(block.data(), 1024);
  }
  EXPECT_FALSE(mixer.SoundPlaying(handle));
  EXPECT_TRUE(mixer.SoundFailed(handle));
  EXPECT_GT(blocks * 1024, 2 * 44100) << "it played what could be read";
  EXPECT_LT(blocks * 1024, 15 * 44100) << "and stopped there, within its first pass";
}

}  // namespace
}  // namespace tova
