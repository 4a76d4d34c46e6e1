// Volume ramps heard as a sound device hears them: the output pulled 1024 frames at a time, each
// block as soon as the clock reaches its start, while the engine ramps in 1 ms steps between
// the pulls. Every ramp must come out smooth: no step between two output samples larger than
// the steepest step of the sound itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "sound_fixture.h"

namespace tova::test {
namespace {

constexpr int kToneFrames = 44100 * 2;  // 200 whole periods of 100 Hz: seamless when looped

int SteepestStep(const std::vector<int16_t>& mono) {
  int steepest = 0;
  for (size_t i = 1; i < mono.size(); ++i) steepest = std::max(steepest, std::abs(mono[i] - mono[i - 1]));
  return steepest;
}

struct RampCase {
  const char* name;
  std::function<void(Engine&)> start;
  std::function<void(Engine&)> ramp;
};

TEST(VolumeRamp, RampsInADevicePullHaveNoStepLargerThanTheSound) {
  const std::vector<int16_t> tone = Tone(kToneFrames, 1, 44100, 100, 16000);
  const int own = SteepestStep(tone);
  const RampCase cases[] = {
      {"loop slot stopped (33 steps down, then released)",
       [](Engine& e) { PlayLoopEffect(e, "TONE", 1); }, [](Engine& e) { StopLoopEffect(e, 1); }},
      {"effect faded off (SEOFF)", [](Engine& e) { PlayEffect(e, "TONE"); }, [](Engine& e) { FadeStopEffect(e); }},
      {"voice stopped (turned to 0, then released)", [](Engine& e) { PlayVoice(e, "TONE"); },
       [](Engine& e) { StopVoice(e); }},
      {"window lost (everything silenced at once)", [](Engine& e) { PlayLoopEffect(e, "TONE", 2); },
       [](Engine& e) {
         e.vars.g[57] = 0;
         static_cast<platform::HeadlessPlatform*>(e.platform)->SetActive(false);
         UpdateSound(e);
       }},
  };
  for (const RampCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    platform::HeadlessOptions options;
    options.audioBlockFrames = 1024;
    platform::HeadlessPlatform headless(options);
    auto engine = std::make_unique<Engine>();
    Engine& e = *engine;
    PrepareSoundEngine(e, headless, folder.path());
    WriteArchive(folder.path() + "/tv_se.tva", OggMusicArchiveLayout(), {{"TONE", WavBytes(tone, 1, 44100)}});
    std::vector<int16_t> heard;
    headless.SetAudioObserver([&](int64_t, const int16_t* samples, int frames) {
      for (int i = 0; i < frames; ++i) heard.push_back(samples[i * 2]);
    });
    c.start(e);
    for (int i = 0; i < 20; ++i) {
      UpdateSound(e);
      headless.Present();
    }
    c.ramp(e);
    for (int i = 0; i < 10; ++i) {
      UpdateSound(e);
      headless.Present();
    }
    ASSERT_GT(heard.size(), 44100u / 2);
    int loudest = 0;
    for (int16_t s : heard) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 15000) << "the tone was heard at full volume";
    EXPECT_EQ(heard.back(), 0) << "and was gone at the end";
    EXPECT_LE(SteepestStep(heard), own + 2);
  }
}

}  // namespace
}  // namespace tova::test
