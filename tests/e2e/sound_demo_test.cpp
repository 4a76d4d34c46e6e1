// End to end: the demo's sound scene played headless in this process, with auto mode reading the
// pages, and the mixer's output listened to frame by frame: music under the first pages, voices,
// effects and loop effects on the way, and silence once everything has faded out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/engine.h"
#include "app/game_run.h"
#include "audio/sound.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/input_events.h"
#include "platform/settings_store.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/headless_engine.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kFrames = 3600;

struct Listening {
  platform::HeadlessPlatform* headless = nullptr;
  std::map<int, int> stepAtFrame;     // V12 at each frame
  std::map<int, int64_t> loudness;    // summed |sample| of the output during each frame
  bool voiceHeard = false;            // a voice played at some frame
  bool loopEffectHeld = false;        // a loop slot held a sound at some frame
  bool musicHeld = false;
};

void AfterPresent(Engine& engine, void* context) {
  auto& listening = *static_cast<Listening*>(context);
  const int frame = engine.state.frameCount - 1;
  listening.stepAtFrame[frame] = engine.vars.v[12];
  listening.voiceHeard = listening.voiceHeard || IsVoicePlaying(engine);
  listening.musicHeld = listening.musicHeld || engine.sound.bgmHandle >= 0;
  for (int handle : engine.sound.loopHandles) listening.loopEffectHeld = listening.loopEffectHeld || handle >= 0;
  // The sound scene ends by going on to the movie scene (V12 20), in the frame it ends.
  if (engine.state.frameCount >= kFrames || engine.vars.v[12] == 20) engine.state.quitRequested = 1;
}

TEST(SoundDemo, MusicVoicesAndEffectsPlayAndFadeToSilence) {
  DemoGame game;
  ASSERT_TRUE(game.ok()) << "the demo game is not built: " << DemoGameFolder();
  TempFolder settingsFolder;
  Listening listening;
  InProcessPlay play;
  play.gameDir = game.path();
  // The sound scene from a dropped file; A turns auto mode on, so the pages turn by themselves.
  play.events = "0 drop /anywhere/SOUND_DEMO.S\n5 key 0x1E\n";
  play.settingsDir = settingsFolder.path();
  play.prepare = [&](platform::HeadlessPlatform& headless) {
    listening.headless = &headless;
    headless.SetAudioObserver([&](int64_t, const int16_t* samples, int frames) {
      int64_t sum = 0;
      for (int i = 0; i < frames * 2; ++i) sum += std::abs(samples[i]);
      listening.loudness[headless.frame()] += sum;
    });
  };
  play.observer = RunObserver{AfterPresent, &listening};
  int bgmAtEnd = 0, loopsHeldAtEnd = 0, stepAtEnd = 0;
  play.finished = [&](const Engine& engine) {
    bgmAtEnd = engine.sound.bgmHandle;
    stepAtEnd = engine.vars.v[12];
    for (int handle : engine.sound.loopHandles) loopsHeldAtEnd += handle >= 0 ? 1 : 0;
  };
  ASSERT_EQ(PlayInProcess(play), RunResult::Finished);

  // Every step was reached, and the scene went on to the next one.
  int lastSoundStep = 0;
  for (const auto& [frame, step] : listening.stepAtFrame) {
    if (step < 20) lastSoundStep = std::max(lastSoundStep, step);
  }
  EXPECT_EQ(lastSoundStep, 11);
  EXPECT_EQ(stepAtEnd, 20);
  EXPECT_TRUE(listening.musicHeld);
  EXPECT_TRUE(listening.voiceHeard);
  EXPECT_TRUE(listening.loopEffectHeld);

  // Loud while the first page shows under the music; silent after the fades and the pause.
  int musicFrames = 0, loudMusicFrames = 0, quietFrames = 0, silentQuietFrames = 0;
  for (const auto& [frame, step] : listening.stepAtFrame) {
    const int64_t loudness = listening.loudness.count(frame + 1) ? listening.loudness[frame + 1] : 0;
    if (step == 1 && frame > 30) {
      musicFrames += 1;
      loudMusicFrames += loudness > 735 * 2 * 200 ? 1 : 0;  // average level above 200 of 32768
    }
    if (step == 11) {
      quietFrames += 1;
      silentQuietFrames += loudness == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(musicFrames, 10);
  EXPECT_EQ(loudMusicFrames, musicFrames);
  EXPECT_GT(quietFrames, 10);
  EXPECT_EQ(silentQuietFrames, quietFrames);
  EXPECT_EQ(bgmAtEnd, -1);
  EXPECT_EQ(loopsHeldAtEnd, 0);
}

}  // namespace
}  // namespace tova::test
