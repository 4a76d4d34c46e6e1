// End to end: the demo's movie through "tova-tool play --audio". Its picture turns from blue to
// yellow one second in, and its tone starts at that same second: in the written sound the tone
// must begin where the captured frames turn yellow, and not before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png.h"
#include "support/demo_game.h"
#include "support/frame_check.h"
#include "support/play_run.h"

namespace tova::test {
namespace {

constexpr int kFirstShot = 40;
constexpr int kLastShot = 110;
constexpr int kSamplesPerFrame = 735;  // 44.1 kHz output, 60 frames a second

TEST(MovieDemo, TheMovieSoundStartsWhereItsPictureTurns) {
  TempFolder out;
  std::vector<std::string> args = {"--audio", out.path() + "/run.wav", "--var", "12"};
  for (int frame = kFirstShot; frame <= kLastShot; frame += 2) {
    args.push_back("--shot");
    args.push_back(std::to_string(frame) + ":" + out.path() + "/f" + std::to_string(frame) + ".png");
  }
  const ProcessResult run = PlayDemo(out, "0 drop /anywhere/MOVIE_DEMO.S\n", 200, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PrintedVariable(run.out, 12), 21) << "the movie ended and the story went on";

  int yellowFrame = -1;
  for (int frame = kFirstShot; frame <= kLastShot && yellowFrame < 0; frame += 2) {
    auto shot = platform::ReadPngFile(out.path() + "/f" + std::to_string(frame) + ".png");
    ASSERT_TRUE(shot);
    const size_t centre = (static_cast<size_t>(shot->height / 2) * shot->width + shot->width / 2) * 4;
    const uint8_t blue = shot->bgra[centre], red = shot->bgra[centre + 2];
    if (frame == kFirstShot) EXPECT_GT(blue, red) << "the movie's first second is blue";
    if (red > 200 && blue < 60) yellowFrame = frame;
  }
  ASSERT_GT(yellowFrame, kFirstShot) << "the picture never turned yellow";

  auto wav = platform::ReadWholeFile(out.path() + "/run.wav");
  ASSERT_TRUE(wav);
  ASSERT_GT(wav->size(), 44u);
  const auto* samples = reinterpret_cast<const int16_t*>(wav->data() + 44);
  const size_t frames = (wav->size() - 44) / 4;
  EXPECT_NEAR(static_cast<double>(frames), 200.0 * kSamplesPerFrame, kSamplesPerFrame) << "16-bit stereo from frame 0 to the run's end";
  size_t firstLoud = frames;
  for (size_t i = 0; i < frames && firstLoud == frames; ++i) {
    if (std::abs(samples[i * 2]) > 1000) firstLoud = i;
  }
  ASSERT_LT(firstLoud, frames) << "the movie's tone was not heard";
  const double toneFrame = static_cast<double>(firstLoud) / kSamplesPerFrame;
  // The capture every second frame shows yellow at most two frames after it turned.
  EXPECT_GE(toneFrame, yellowFrame - 4.0);
  EXPECT_LE(toneFrame, yellowFrame + 1.0);
}

}  // namespace
}  // namespace tova::test
