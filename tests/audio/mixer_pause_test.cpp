// Pausing and resuming in the mixer, pulled as a sound device pulls it (1024 frames at a time):
// whole sounds, sounds decoded as they play (Ogg music) and stream buffers (the engine-format
// music) all go quiet without a click, stay silent, and go on from where they went quiet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/ogg_encode.h"
#include "sound_samples.h"

namespace tova {
namespace {

using platform::AudioMixer;

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // a sound device's pull
constexpr int kToneFrames = kRate * 5;
constexpr int kBlocksBefore = 20;
constexpr int kPausedBlocks = 12;
constexpr int kBlocksAfter = 20;

std::vector<int16_t> ToneSamples() { return test::Tone(kToneFrames, 2, kRate, 440, 12000); }

// One kind of playing sound in its own mixer, with its pause and resume.
struct Player {
  std::unique_ptr<AudioMixer> mixer = std::make_unique<AudioMixer>();
  int handle = -1;
  std::function<void()> pause;
  std::function<void()> resume;
  // Left samples of the next block, decoding ahead first as the engine does every frame.
  std::vector<int16_t> Block() {
    mixer->DecodeAhead(50);
    std::vector<int16_t> out(kBlock * 2);
    mixer->Mix(out.data(), kBlock);
    std::vector<int16_t> left(kBlock);
    for (int i = 0; i < kBlock; ++i) left[size_t(i)] = out[size_t(i) * 2];
    return left;
  }
};

Player SoundPlayer(int handle, Player player) {
  player.handle = handle;
  AudioMixer* mixer = player.mixer.get();
  player.pause = [mixer, handle] { mixer->PauseSound(handle); };
  player.resume = [mixer, handle] { mixer->ResumeSound(handle); };
  mixer->PlaySound(handle, true);
  return player;
}

Player WholeSound() {
  Player player;
  platform::PcmSound pcm;
  pcm.channels = 2;
  pcm.rate = kRate;
  pcm.samples = ToneSamples();
  const int handle = player.mixer->AddSound(std::move(pcm));
  return SoundPlayer(handle, std::move(player));
}

Player OggSound() {
  static const std::optional<std::vector<uint8_t>> ogg = platform::EncodeOgg(ToneSamples(), 2, kRate, 0.4f, nullptr);
  Player player;
  const int handle = ogg ? player.mixer->LoadSound(ogg->data(), ogg->size()) : -1;
  return SoundPlayer(handle, std::move(player));
}

Player StreamBuffer() {
  Player player;
  AudioMixer* mixer = player.mixer.get();
  const std::vector<int16_t> samples = ToneSamples();
  const int bytes = int(samples.size() * 2);
  const int handle = mixer->CreateStreamBuffer(bytes, {2, kRate});
  mixer->WriteStreamBuffer(handle, 0, reinterpret_cast<const uint8_t*>(samples.data()), bytes);
  mixer->PlayStreamBuffer(handle, true);
  player.handle = handle;
  player.pause = [mixer, handle] { mixer->StopStreamBuffer(handle); };
  player.resume = [mixer, handle] { mixer->PlayStreamBuffer(handle, true); };
  return player;
}

std::vector<int16_t> Append(std::vector<int16_t> all, const std::vector<int16_t>& block) {
  all.insert(all.end(), block.begin(), block.end());
  return all;
}

struct Kind {
  const char* name;
  Player (*make)();
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class MixerPause : public ::testing::TestWithParam<Kind> {};

TEST_P(MixerPause, GoesQuietWithoutAClickAndGoesOnFromThere) {
  Player reference = GetParam().make();
  Player paused = GetParam().make();
  ASSERT_GE(reference.handle, 0);
  ASSERT_GE(paused.handle, 0);
  const bool windowed = std::string(GetParam().name) == "Ogg";
  if (windowed) {
    ASSERT_LT(AudioMixer::kWindowSeconds * kRate, kToneFrames) << "the Ogg must play from a window";
  }

  std::vector<int16_t> expected;  // uninterrupted
  for (int b = 0; b < kBlocksBefore + kBlocksAfter + 2; ++b) expected = Append(std::move(expected), reference.Block());

  std::vector<int16_t> before, during, after;
  for (int b = 0; b < kBlocksBefore; ++b) before = Append(std::move(before), paused.Block());
  paused.pause();
  for (int b = 0; b < kPausedBlocks; ++b) during = Append(std::move(during), paused.Block());
  paused.resume();
  for (int b = 0; b < kBlocksAfter; ++b) after = Append(std::move(after), paused.Block());

  ASSERT_EQ(before, std::vector<int16_t>(expected.begin(), expected.begin() + long(before.size())));
  // Quiet within one glide, then silent for the rest of the pause.
  for (size_t i = AudioMixer::kGlideFrames; i < during.size(); ++i) ASSERT_EQ(during[i], 0) << i;

  // No click anywhere: no step between neighbouring samples larger than the tone's own (about
  // 750 at this pitch and level; a cut to silence would step by up to 12000).
  const std::vector<int16_t> heard = Append(Append(before, during), after);
  int steepest = 0;
  for (size_t i = 1; i < heard.size(); ++i) steepest = std::max(steepest, std::abs(heard[i] - heard[i - 1]));
  EXPECT_LT(steepest, 1000);

  // Resumed where it went quiet: once the glide back is over, the sound is the uninterrupted one
  // shifted by the pause, having skipped nothing but what faded out.
  const size_t settled = AudioMixer::kGlideFrames;
  std::optional<size_t> held;
  for (size_t p = before.size(); p <= before.size() + AudioMixer::kGlideFrames && !held; ++p) {
    bool same = true;
    for (size_t j = settled; j < after.size() && same; ++j) same = after[j] == expected[p + j];
    if (same) held = p;
  }
  ASSERT_TRUE(held) << "the resumed sound is not the paused one going on";
  RecordProperty("frames_faded_out", int(*held - before.size()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MixerPause,
                         ::testing::Values(Kind{"Whole", WholeSound}, Kind{"Ogg", OggSound},
                                           Kind{"Stream", StreamBuffer}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(MixerPauseRules, PlayStopAndVolumeEndOrKeepAPause) {
  AudioMixer mixer;
  const int handle = mixer.AddSound(test::Ramp(40000, 0));  // silent, long
  ASSERT_GE(handle, 0);
  // Nothing to pause when it does not play; nothing to resume when it is not paused.
  mixer.PauseSound(handle);
  EXPECT_FALSE(mixer.SoundPaused(handle));
  mixer.ResumeSound(handle);
  EXPECT_FALSE(mixer.SoundPlaying(handle));

  mixer.PlaySound(handle, true);
  mixer.PauseSound(handle);
  EXPECT_TRUE(mixer.SoundPaused(handle));
  EXPECT_FALSE(mixer.SoundPlaying(handle));  // paused at once for its owner, while it glides out
  mixer.SetSoundVolume(handle, 100);         // a volume change keeps it paused
  std::vector<int16_t> out(4096);
  mixer.Mix(out.data(), 2048);
  EXPECT_TRUE(mixer.SoundPaused(handle));
  mixer.ResumeSound(handle);
  EXPECT_TRUE(mixer.SoundPlaying(handle));
  EXPECT_FALSE(mixer.SoundPaused(handle));

  mixer.PauseSound(handle);
  mixer.PlaySound(handle, true);  // from the top: no longer paused
  EXPECT_FALSE(mixer.SoundPaused(handle));
  mixer.PauseSound(handle);
  mixer.StopSound(handle);
  EXPECT_FALSE(mixer.SoundPaused(handle));
  mixer.ResumeSound(handle);  // a stopped sound stays stopped
  EXPECT_FALSE(mixer.SoundPlaying(handle));
}

}  // namespace
}  // namespace tova
