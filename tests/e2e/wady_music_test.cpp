// End to end: the demo game with its music in the engine's own format. A copy of the demo gets a
// "tv_bgm.tva" packed from a tone made here and encoded by "tova-tool wady encode" (and no Ogg
// music archive, so the engine streams), plus a patch archive holding a short script that plays
// music 1. A dropped file starts that script; the headless run must then sound the tone, keep
// sounding through the stream's refills and its loop, and stop when the script stops the music.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/game_run.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/settings_store.h"
#include "audio/sound_samples.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/headless_engine.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kToneRate = 22050;
constexpr int kToneSeconds = 5;

// A 16-bit stereo WAV of a steady 440 Hz tone.
std::vector<uint8_t> ToneWav() {
  return WavBytes(Tone(kToneRate * kToneSeconds, 2, kToneRate, 440, 12000), 2, kToneRate);
}

// The loudest output sample of each display frame.
struct Recording {
  int quitAfter = 0;
  std::vector<int> peaks;
  int musicVariable = -1;  // V20 when the run ended
  int stoppedAt = -1;      // the frame in which the script stopped the music (V20 = 2)
  bool streamLooped = false;
};

void AfterPresent(Engine& engine, void* context) {
  Recording& run = *static_cast<Recording*>(context);
  if (engine.state.frameCount == 1) run.streamLooped = false;
  run.streamLooped = run.streamLooped || engine.musicStream.looped;
  if (run.stoppedAt < 0 && engine.vars.v[20] == 2) run.stoppedAt = engine.state.frameCount - 1;
  if (engine.state.frameCount >= run.quitAfter) {
    run.musicVariable = engine.vars.v[20];
    engine.state.quitRequested = 1;
  }
}

class WadyMusicDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.ok()) << "the demo game is not built: " << DemoGameFolder();
    namespace fs = std::filesystem;
    fs::remove(game + "/tv_ogm.tva");
    ASSERT_TRUE(WriteBytes(work.File("tone.wav"), ToneWav()));
    Tool({"wady", "encode", work.File("tone.wav"), work.File("M01"), "--loop-start", "11025"});
    Tool({"pack", "music", game + "/tv_bgm.tva", work.File("M01")});
    // The script: music 1 for eight seconds, then the music stops.
    fs::create_directory(work.File("src"));
    fs::copy_file(std::string(TOVA_SOURCE_DIR) + "/demo/scripts/_DEF.S", work.File("src/_DEF.S"));
    ASSERT_TRUE(WriteText(work.File("src/WADYCHECK.S"),
                          "; music from the engine-format archive\n@MUSIC 1\n!V20=1\n@SLEEP 8000\n@MUSIC 0\n!V20=2\n"
                          "@SLEEP 30000\n"));  // past the end of the run (a SLEEP takes at most 32767)
    Tool({"compile", "--config", game + "/_CONFIG.TVA", work.File("src"), work.File("cmp"), "WADYCHECK"});
    Tool({"pack", "patch", game + "/tv_apnd1.tva", work.File("cmp/WADYCHECK.CMP")});
    ASSERT_FALSE(HasFailure());
  }

  void Tool(const std::vector<std::string>& args) {
    ProcessResult result = RunProcess(ToolPath(), args);
    ASSERT_EQ(result.exitCode, 0) << args[0] << ": " << result.err;
  }

  // Plays the copied game headless in this process for `frames` frames, recording the output.
  Recording Play(int frames) {
    Recording run;
    run.quitAfter = frames;
    InProcessPlay play;
    play.gameDir = game;
    play.events = "0 drop /anywhere/WADYCHECK.S\n";
    play.settingsDir = work.File("settings");
    play.prepare = [&run](platform::HeadlessPlatform& headless) {
      headless.SetAudioObserver([&run](int64_t firstFrame, const int16_t* samples, int count) {
        for (int i = 0; i < count * 2; ++i) {
          const size_t frame = size_t((firstFrame + i / 2) * 60 / 44100);
          if (run.peaks.size() <= frame) run.peaks.resize(frame + 1, 0);
          run.peaks[frame] = std::max(run.peaks[frame], std::abs(int(samples[i])));
        }
      });
    };
    play.observer = RunObserver{AfterPresent, &run};
    PlayInProcess(play);
    return run;
  }

  TempFolder work;
  DemoGame demo;
  std::string game = demo.path();
};

// The loudest frame peak in [from, to).
int Loudest(const Recording& run, int from, int to) {
  int peak = 0;
  for (int f = from; f < to && f < int(run.peaks.size()); ++f) peak = std::max(peak, run.peaks[f]);
  return peak;
}
// The quietest frame peak in [from, to): a gap in the music shows here.
int Quietest(const Recording& run, int from, int to) {
  int peak = 1 << 30;
  for (int f = from; f < to && f < int(run.peaks.size()); ++f) peak = std::min(peak, run.peaks[f]);
  return peak;
}

TEST_F(WadyMusicDemo, StreamedMusicSoundsThroughRefillsAndLoopThenStops) {
  const Recording run = Play(60 * 10);
  ASSERT_EQ(run.musicVariable, 2);
  // The eight-second wait counts down 16 ms a frame: 500 frames.
  ASSERT_GE(run.stoppedAt, 60 * 8);
  ASSERT_GE(run.peaks.size(), size_t(run.stoppedAt + 60));
  // Nothing else of the demo sounds here. The music starts within a few frames of the drop (the
  // first frame raises the master volume from 0) and holds its level through the refills (every
  // second) and the loop (after five seconds) until the script stops it after eight seconds.
  // At the demo's volumes (master 230, music 200) the stream plays at -15.87 dB: a tone of
  // 12000 peaks near 1930.
  const int loudest = Loudest(run, 5, run.stoppedAt - 1);
  EXPECT_GT(loudest, 1500);
  EXPECT_GT(Quietest(run, 30, run.stoppedAt - 1), loudest * 3 / 4);
  EXPECT_TRUE(run.streamLooped);
  EXPECT_EQ(Loudest(run, run.stoppedAt + 2, run.stoppedAt + 60), 0);
}

}  // namespace
}  // namespace tova::test
