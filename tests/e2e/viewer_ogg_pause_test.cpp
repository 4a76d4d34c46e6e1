// The demo's music room with the Ogg music the demo ships, played by "tova-tool play" with the
// sound pulled 1024 frames at a time as a sound device pulls it. The pause button holds piece 1
// and the play button goes on from where it stopped: the recording after the pause is the
// unpaused recording shifted by the pause's length, with no click at either end. The next button
// then switches to piece 2 with no gap longer than one refill of the engine-format stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int64_t kPerDisplayFrame = 44100 / 60;  // mixer frames per display frame
constexpr int kGlide = 1024;                      // the mixer's glide in and out of a pause

// Left samples of the 16-bit stereo WAV that "--audio" writes (44-byte header).
std::vector<int16_t> LeftSamples(const std::string& path) {
  const std::string file = ReadAll(path);
  std::vector<int16_t> left;
  for (size_t at = 44; at + 4 <= file.size(); at += 4) {
    int16_t s;
    std::memcpy(&s, file.data() + at, 2);
    left.push_back(s);
  }
  return left;
}

// The demo's viewer opens on the gallery; M3 switches to the music room, whose piece 1 sits at
// (400, 290), play at (570, 485), pause at (710, 485) and next at (830, 485).
const std::string kOpen =
    "0 drop /anywhere/VIEWER_DEMO.S\n"
    "20 click 480 660\n"
    "40 click 400 290\n";
const std::string kNext = "340 click 830 485\n";
constexpr int kPauseAt = 120, kResumeAt = 240, kSwitchAt = 340, kFrames = 420;

std::vector<int16_t> Record(const TempFolder& folder, const std::string& events, const std::string& name) {
  const std::string wav = folder.File(name);
  ProcessResult run = PlayDemo(folder, events, kFrames, {"--audio", wav, "--audio-block", "1024", "--var", "53808"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 53808), 2) << "the next button did not switch to piece 2";
  return LeftSamples(wav);
}

int64_t At(int displayFrame) { return displayFrame * kPerDisplayFrame; }

TEST(ViewerOggPause, PauseHoldsThePieceAndPlayGoesOnFromThere) {
  TempFolder folder;
  const std::vector<int16_t> plain = Record(folder, kOpen + kNext, "plain.wav");
  const std::vector<int16_t> paused = Record(
      folder,
      kOpen + std::to_string(kPauseAt) + " click 710 485\n" + std::to_string(kResumeAt) + " click 570 485\n" + kNext,
      "paused.wav");
  ASSERT_GE(plain.size(), size_t(At(kFrames - 10)));
  ASSERT_GE(paused.size(), size_t(At(kFrames - 10)));

  // The same until the pause; silent from one glide after it until the resume.
  ASSERT_TRUE(std::equal(paused.begin(), paused.begin() + At(kPauseAt), plain.begin()));
  int loudest = 0;
  for (int64_t t = At(kPauseAt + 1) + kGlide; t < At(kResumeAt); ++t) loudest = std::max(loudest, std::abs(int(paused[size_t(t)])));
  EXPECT_EQ(loudest, 0) << "the music sounds while paused";
  int64_t sounding = 0;
  for (int64_t t = At(kPauseAt - 60); t < At(kPauseAt); ++t) sounding += paused[size_t(t)] != 0;
  ASSERT_GT(sounding, At(50)) << "piece 1 was not playing before the pause";

  // After the resume (and its glide) the piece goes on where it stopped: the paused recording is
  // the plain one delayed by the pause, give or take the frames that faded out.
  const int64_t from = At(kResumeAt + 2) + kGlide, length = At(60);
  const int64_t pauseLength = At(kResumeAt - kPauseAt);
  std::optional<int64_t> delay;
  for (int64_t d = pauseLength - 3 * kGlide; d <= pauseLength + 3 * kGlide && !delay; ++d) {
    if (std::equal(paused.begin() + from, paused.begin() + from + length, plain.begin() + (from - d))) delay = d;
  }
  ASSERT_TRUE(delay) << "after the resume the piece does not go on from where it was paused";
  RecordProperty("delay_minus_pause_mixer_frames", int(*delay - pauseLength));

  // No click where it goes quiet or comes back: no sample step larger than the music's own.
  auto steepest = [](const std::vector<int16_t>& s, int64_t a, int64_t b) {
    int most = 0;
    for (int64_t t = a + 1; t < b; ++t) most = std::max(most, std::abs(s[size_t(t)] - s[size_t(t - 1)]));
    return most;
  };
  const int own = steepest(plain, At(45), At(kSwitchAt - 2));
  EXPECT_LE(steepest(paused, At(kPauseAt - 2), At(kPauseAt + 4)), own);
  EXPECT_LE(steepest(paused, At(kResumeAt - 2), At(kResumeAt + 4)), own);

  // Switching pieces: never silent for longer than one second, the stream's one refill.
  int longest = 0;
  for (int64_t t = At(kSwitchAt - 5), run = 0; t < At(kFrames - 10); ++t) {
    run = paused[size_t(t)] == 0 ? run + 1 : 0;
    longest = std::max(longest, int(run));
  }
  EXPECT_LE(longest, 44100);
  RecordProperty("switch_gap_mixer_frames", longest);
}

}  // namespace
}  // namespace tova::test
