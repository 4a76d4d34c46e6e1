// The demo's music room with its two pieces in the engine's own format: a copy of the demo gets a
// "tv_bgm.tva" of two tones (and no Ogg music archive, so the engine streams) and a patch script
// that opens the music room. The headless run must switch from one piece to the other with no
// silence longer than one refill of the stream, and the pause button must silence the piece
// until it is pressed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/game_run.h"
#include "audio/music_stream.h"
#include "platform/headless.h"
#include "audio/sound_samples.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/headless_engine.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kRate = 44100;

// A 16-bit stereo WAV of a steady tone.
std::vector<uint8_t> ToneWav(double hz, int seconds) {
  return WavBytes(Tone(kRate * seconds, 2, kRate, hz, 12000), 2, kRate);
}

// What the run played: per mixer frame whether it was silent, and the display frame each piece
// started in (S808, the current music).
struct Recording {
  int quitAfter = 0;
  std::vector<bool> silent;  // by mixer frame
  int secondPieceFrame = -1;  // first display frame with music 2
};

void AfterPresent(Engine& engine, void* context) {
  Recording& run = *static_cast<Recording*>(context);
  const int frame = static_cast<int>(engine.state.frameCount);
  if (run.secondPieceFrame < 0 && SVar(engine, svar::kCurrentMusic) == 2) run.secondPieceFrame = frame;
  if (frame >= run.quitAfter) engine.state.quitRequested = 1;
}

class ViewerMusicRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.ok()) << "the demo game is not built: " << DemoGameFolder();
    namespace fs = std::filesystem;
    fs::remove(game + "/tv_ogm.tva");
    ASSERT_TRUE(WriteBytes(work.File("a.wav"), ToneWav(440, 6)));
    ASSERT_TRUE(WriteBytes(work.File("b.wav"), ToneWav(660, 6)));
    Tool({"wady", "encode", work.File("a.wav"), work.File("M01")});
    Tool({"wady", "encode", work.File("b.wav"), work.File("M02")});
    Tool({"pack", "music", game + "/tv_bgm.tva", work.File("M01"), work.File("M02")});
    fs::create_directory(work.File("src"));
    fs::copy_file(std::string(TOVA_SOURCE_DIR) + "/demo/scripts/_DEF.S", work.File("src/_DEF.S"));
    ASSERT_TRUE(WriteText(work.File("src/MUSICROOM.S"), "!S1=0\n@VIEWER 3\n@SLEEP 30000\n"));
    Tool({"compile", "--config", game + "/_CONFIG.TVA", work.File("src"), work.File("cmp"), "MUSICROOM"});
    Tool({"pack", "patch", game + "/tv_apnd1.tva", work.File("cmp/MUSICROOM.CMP")});
    ASSERT_FALSE(HasFailure());
  }

  void Tool(const std::vector<std::string>& args) {
    ProcessResult result = RunProcess(ToolPath(), args);
    ASSERT_EQ(result.exitCode, 0) << args[0] << ": " << result.err;
  }

  Recording Play(const std::string& events, int frames) {
    Recording run;
    run.quitAfter = frames;
    InProcessPlay play;
    play.gameDir = game;
    play.events = "0 drop /anywhere/MUSICROOM.S\n" + events;
    play.settingsDir = work.File("settings");
    play.prepare = [&run](platform::HeadlessPlatform& headless) {
      headless.SetAudioObserver([&run](int64_t firstFrame, const int16_t* samples, int count) {
        if (run.silent.size() < size_t(firstFrame + count)) run.silent.resize(size_t(firstFrame + count), true);
        for (int i = 0; i < count; ++i) run.silent[size_t(firstFrame + i)] = samples[2 * i] == 0 && samples[2 * i + 1] == 0;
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

// The longest run of silent mixer frames in [from, to).
int LongestSilence(const Recording& run, int64_t from, int64_t to) {
  int longest = 0, current = 0;
  for (int64_t f = std::max<int64_t>(from, 0); f < to && f < int64_t(run.silent.size()); ++f) {
    current = run.silent[size_t(f)] ? current + 1 : 0;
    longest = std::max(longest, current);
  }
  return longest;
}

int64_t MixerFrame(int displayFrame) { return int64_t(displayFrame) * kRate / 60; }

// The demo's music room: piece 1 at (400, 290), piece 2 at (880, 290); previous, play, pause and
// next below them; the exit at the bottom right.
TEST_F(ViewerMusicRoom, SwitchingPiecesLeavesNoGapLongerThanOneRefill) {
  const Recording run = Play("30 click 400 290\n240 click 830 485\n", 420);
  ASSERT_GT(run.secondPieceFrame, 0) << "the next button did not switch to piece 2";
  // Sounding before the switch, sounding after it, and between the two never silent for longer
  // than the stream's one-second refill.
  const int64_t sw = MixerFrame(run.secondPieceFrame);
  EXPECT_LT(LongestSilence(run, MixerFrame(60), sw - MixerFrame(2)), 64);
  EXPECT_LT(LongestSilence(run, sw + MixerFrame(60), MixerFrame(400)), 64);
  const int gap = LongestSilence(run, sw - MixerFrame(10), sw + MixerFrame(60));
  EXPECT_LE(gap, kRate) << "mixer frames of silence at the switch";
  RecordProperty("switch_gap_mixer_frames", gap);
}

// The same switch played by "tova-tool play" with the sound pulled 1024 frames at a time, as a
// sound device pulls it.
TEST_F(ViewerMusicRoom, SwitchingPiecesPulledAsADeviceLeavesNoGapLongerThanOneRefill) {
  const std::string input = work.File("input.txt"), wav = work.File("run.wav");
  ASSERT_TRUE(WriteText(input, "0 drop /anywhere/MUSICROOM.S\n30 click 400 290\n240 click 830 485\n"));
  ProcessResult run = RunPlay(game, {"--frames", "420", "--input", input, "--audio", wav, "--audio-block", "1024",
                                     "--var", "53808"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(PrintedVariable(run.out, 53808), 2) << "the next button did not switch to piece 2";
  const std::string file = ReadAll(wav);
  Recording recording;
  for (size_t at = 44; at + 4 <= file.size(); at += 4) {
    int16_t left, right;
    std::memcpy(&left, file.data() + at, 2);
    std::memcpy(&right, file.data() + at + 2, 2);
    recording.silent.push_back(left == 0 && right == 0);
  }
  ASSERT_GE(recording.silent.size(), size_t(MixerFrame(410)));
  EXPECT_LT(LongestSilence(recording, MixerFrame(60), MixerFrame(238)), 64);
  const int gap = LongestSilence(recording, MixerFrame(230), MixerFrame(410));
  EXPECT_LE(gap, kRate) << "mixer frames of silence at the switch";
  RecordProperty("switch_gap_mixer_frames", gap);
}

TEST_F(ViewerMusicRoom, PauseSilencesThePieceUntilPressedAgain) {
  const Recording run = Play("30 click 400 290\n120 click 710 485\n240 click 710 485\n", 360);
  // Paused from display frame 120 to 240; sounding before and after.
  EXPECT_LT(LongestSilence(run, MixerFrame(60), MixerFrame(118)), 64);
  EXPECT_GE(LongestSilence(run, MixerFrame(120), MixerFrame(240)), MixerFrame(100));
  EXPECT_LT(LongestSilence(run, MixerFrame(250), MixerFrame(355)), 64);
}

}  // namespace
}  // namespace tova::test
