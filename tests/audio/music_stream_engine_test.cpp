// The stream inside the engine: the music channel plays "M%02d" of "tv_bgm.tva" through the
// installed calls on the headless mixer, stops, fades, follows the volumes and plays once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/engine.h"
#include "archive/archive_fixture.h"
#include "archive/file_table.h"
#include "audio/music_stream_calls.h"
#include "audio/sound.h"
#include "audio/wady_encode.h"
#include "platform/headless.h"
#include "support/frame_check.h"

namespace tova {
namespace {

// A stereo tone of `seconds` at 22050 Hz, encoded.
std::vector<uint8_t> Tone(int seconds, double hz) {
  const int rate = 22050;
  std::vector<int16_t> samples(size_t(rate) * seconds * 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(std::lround(10000 * std::sin(2 * M_PI * hz * double(i / 2) / rate)));
  WadyEncodeResult result;
  EXPECT_EQ(EncodeWady(samples.data(), samples.size() / 2, 2, rate, {8, 0}, result), WadyEncodeError::kNone);
  return result.bytes;
}

class MusicStreamEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.Init({}));
    Engine& e = *engine;
    e.platform = &headless;
    for (int i = 0; i < 5; ++i) e.config.defaultVolumes[i] = 255;
    e.vars.g[57] = 1;  // sound while inactive: no activation ramp
    const std::string path = folder.File("tv_bgm.tva");
    test::WriteArchive(path, MusicArchiveLayout(), {{"M01", Tone(6, 440)}, {"M02", Tone(2, 330)}, {"M03", test::Bytes("WAVY")}});
    e.archives.music = ReadFileTable(path, ArchiveKind::Plain);
    ASSERT_TRUE(e.archives.music);
    e.archives.musicSource = MusicSource::EngineFormat;
    ASSERT_TRUE(InitSound(e));
    UpdateSound(e);
  }

  // n frames: the sound service, then the virtual clock moves on one display frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      UpdateSound(*engine);
      headless.Present();
    }
  }
  // The loudest sample of the next `frames` output frames, without moving the clock.
  int Peak(int frames = 2000) {
    std::vector<int16_t> out(size_t(frames) * 2);
    headless.audio().Mix(out.data(), frames);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    return peak;
  }

  test::TempFolder folder;
  platform::HeadlessPlatform headless;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(MusicStreamEngineTest, MusicPlaysThroughRefillsAndStops) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  ASSERT_TRUE(e.musicStream.active);
  EXPECT_EQ(e.vars.s[808], 1);
  Frames(60 * 9);  // past the data end of six seconds: refilled and looped
  EXPECT_TRUE(e.musicStream.looped);
  EXPECT_GT(Peak(), 9000);
  PlayBgm(e, 0);
  EXPECT_FALSE(e.musicStream.active);
  EXPECT_EQ(Peak(), 0);
}

TEST_F(MusicStreamEngineTest, MissingOrBrokenEntriesAreSilent) {
  Engine& e = *engine;
  for (int number : {3, 9}) {
    PlayBgm(e, number);
    EXPECT_FALSE(e.musicStream.active) << number;
    Frames(2);
    EXPECT_EQ(Peak(), 0) << number;
  }
}

TEST_F(MusicStreamEngineTest, FadeOutStopsTheStreamAfterItsFrames) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  FadeOutBgm(e, 100);
  EXPECT_EQ(e.vars.s[808], 0);
  Frames(9);
  EXPECT_TRUE(e.musicStream.active);
  Frames(1);
  EXPECT_FALSE(e.musicStream.active);
  EXPECT_EQ(Peak(), 0);
}

// As in the Ogg music mode: a fade that would never end stops the music at once.
TEST_F(MusicStreamEngineTest, AFadeSpeedOfZeroOrLessStopsTheMusicAtOnce) {
  Engine& e = *engine;
  for (int speed : {0, -5}) {
    PlayBgm(e, 1);
    Frames(2);
    FadeOutBgm(e, speed);
    EXPECT_EQ(e.vars.s[808], 0) << speed;
    EXPECT_FALSE(e.musicStream.active) << speed;
    Frames(1);
    EXPECT_EQ(Peak(), 0) << speed;
  }
}

TEST_F(MusicStreamEngineTest, VolumesAndMuteReachTheBuffer) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  Frames(1);
  const int full = Peak(1000);
  e.vars.g[91] = 128;  // music volume
  Frames(1);
  const int half = Peak(1000);
  EXPECT_LT(half, full);
  EXPECT_GT(half, 0);
  // Silence is -99.99 dB: at most the last bit of a negative sample remains.
  e.vars.g[91] = 0;
  Frames(1);
  EXPECT_LE(Peak(1000), 1);
  e.vars.g[91] = 255;
  e.state.systemScreen = kScreenPanic;
  Frames(1);
  EXPECT_LE(Peak(1000), 1);
  e.state.systemScreen = 0;
  Frames(1);
  EXPECT_EQ(Peak(1000), full);
}

TEST_F(MusicStreamEngineTest, PlayOnceSilencesAfterTheFirstPass) {
  Engine& e = *engine;
  e.vars.s[17] = 1;
  PlayBgm(e, 1);
  Frames(60 * 7);  // the loop was decoded a second ago and plays by now
  ASSERT_TRUE(e.musicStream.looped);
  Frames(60 * 2);
  EXPECT_EQ(Peak(), 0);
  EXPECT_TRUE(e.musicStream.active);
}

TEST_F(MusicStreamEngineTest, PauseHoldsTheMusicAndResumeGoesOn) {
  Engine& e = *engine;
  PlayBgm(e, 1);
  Frames(30);
  PauseBgm(e);
  EXPECT_TRUE(BgmPaused(e));
  Peak(platform::AudioMixer::kGlideFrames);  // gliding to silence
  EXPECT_EQ(Peak(), 0);
  ResumeBgm(e);
  EXPECT_FALSE(BgmPaused(e));
  Peak(platform::AudioMixer::kGlideFrames);  // gliding back
  EXPECT_GT(Peak(), 9000);
}

}  // namespace
}  // namespace tova
