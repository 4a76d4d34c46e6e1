// The music stream over a recording output: the initial fill, refills behind the play cursor,
// the loop with its stored predictors, short clips, play-once silence, fades, volume and pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/music_stream.h"
#include "audio/wady.h"
#include "fake_output.h"
#include "support/frame_check.h"

namespace tova {
namespace {

// Bytes before and after the entry in the archive file: the stream must read neither.
constexpr size_t kLead = 100;
constexpr size_t kTail = 8000;
constexpr uint8_t kJunk = 0xC0;  // a literal of -32768, so stray reads show

struct Clip {
  uint16_t channels = 1;
  uint32_t rate = 1000;
  uint8_t scale = 1;
  uint32_t loopStart = 0;
  int16_t loopLeft = 0;
  int16_t loopRight = 0;
  std::vector<uint8_t> codes;
};

// A clip whose every left code is `left` and every right code is `right`.
Clip Steady(uint16_t channels, uint32_t seconds, uint8_t left, uint8_t right = 0) {
  Clip clip;
  clip.channels = channels;
  clip.codes.resize(size_t(clip.rate) * seconds * channels);
  for (size_t i = 0; i < clip.codes.size(); ++i) clip.codes[i] = (channels == 2 && i % 2) ? right : left;
  return clip;
}

class MusicStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenStreamDevice(stream, &output)); }

  void Start(const Clip& clip) {
    WadyHeader h;
    h.scale = clip.scale;
    h.channels = clip.channels;
    h.rate = clip.rate;
    h.dataSize = uint32_t(clip.codes.size());
    h.loopStart = clip.loopStart;
    h.loopLeft = clip.loopLeft;
    h.loopRight = clip.loopRight;
    std::vector<uint8_t> file(kLead + kWadyHeaderSize + clip.codes.size() + kTail, kJunk);
    WriteWadyHeader(h, file.data() + kLead);
    std::copy(clip.codes.begin(), clip.codes.end(), file.begin() + kLead + kWadyHeaderSize);
    ASSERT_TRUE(test::WriteBytes(path, file));
    StartStream(stream, path, kLead, kWadyHeaderSize + clip.codes.size(), levels);
  }

  // Runs `frames` frames of service with the cursor at the start of `block`.
  void Service(int block, int frames, bool playOnce = false) {
    output.cursor = block * int(stream.bytesPerSecond);
    for (int i = 0; i < frames; ++i) ServiceStream(stream, playOnce);
  }

  // Moves the cursor to the starts of blocks `first` to `last` in turn (counting on past 3),
  // servicing enough frames at each to pass the warm-up.
  void PlayThrough(int first, int last, bool playOnce = false) {
    for (int b = first; b <= last; ++b) Service(b % kStreamBlocks, kStreamWarmUpFrames, playOnce);
  }

  // One second of the ring.
  std::vector<int16_t> Block(int block) const {
    const size_t perSecond = stream.bytesPerSecond / 2;
    return output.Samples(size_t(block) * perSecond, perSecond);
  }

  test::TempFolder folder;
  std::string path = folder.File("tv_bgm.tva");
  test::FakeOutput output;
  MusicStream stream;
  StreamLevels levels;
};

// Samples start + step x k for k = 1..count, one channel.
std::vector<int16_t> Ramp(int start, int step, size_t count) {
  std::vector<int16_t> out(count);
  for (size_t k = 0; k < count; ++k) out[k] = int16_t(start + step * int(k + 1));
  return out;
}

std::vector<int16_t> Channel(const std::vector<int16_t>& samples, int channel, int channels) {
  std::vector<int16_t> out;
  for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels)) out.push_back(samples[i]);
  return out;
}

TEST_F(MusicStreamTest, LongClipFillsFourSecondsAndLoopsTheBuffer) {
  Start(Steady(1, 6, 0x01));
  ASSERT_TRUE(output.exists);
  EXPECT_EQ(output.ring.size(), 4u * 2000u);
  EXPECT_EQ(output.channels, 1);
  EXPECT_EQ(output.rate, 1000);
  EXPECT_TRUE(output.playing);
  EXPECT_TRUE(output.looping);
  EXPECT_EQ(output.volume, -2);
  EXPECT_EQ(stream.playState, kStreamPlaying);
  EXPECT_EQ(output.Samples(0, 4000), Ramp(0, 2, 4000));
}

TEST_F(MusicStreamTest, ShortClipsPlayOnceThenSilenceAndAreNeverRefilled) {
  struct Case {
    const char* what;
    uint16_t channels;
    uint32_t seconds;
  };
  // A stereo clip of three seconds holds fewer codes than four seconds need, although its byte
  // count is above four times its rate.
  const Case cases[] = {{"2-second mono", 1, 2}, {"3-second stereo", 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Steady(c.channels, c.seconds, 0x81, 0xFF));  // 512 left, -512 right
    ASSERT_TRUE(output.exists);
    EXPECT_FALSE(output.looping);
    const size_t played = c.seconds * 1000u * c.channels;
    const std::vector<int16_t> all = output.Samples(0, output.ring.size() / 2);
    for (size_t i = 0; i < all.size(); ++i) {
      int16_t expected = i >= played ? 0 : (c.channels == 2 && i % 2 ? -512 : 512);
      ASSERT_EQ(all[i], expected) << "sample " << i;
    }
    const int writes = output.writes;
    PlayThrough(1, 8);
    EXPECT_EQ(output.writes, writes);
    EXPECT_EQ(output.Samples(0, all.size()), all);
  }
}

TEST_F(MusicStreamTest, NoRefillDuringTheWarmUp) {
  Start(Steady(1, 6, 0x01));
  const int writes = output.writes;
  Service(1, kStreamWarmUpFrames - 1);
  EXPECT_EQ(output.writes, writes);
  Service(1, 1);
  EXPECT_EQ(output.writes, writes + 1);
  // The cursor jumping two blocks ahead fills both blocks behind it in one frame.
  Service(3, 1);
  EXPECT_EQ(output.writes, writes + 3);
  EXPECT_EQ(stream.nextBlock, 3);
}

// Stereo, five seconds: the first refill reads up to exactly the data end, the second starts at
// the loop point from the stored predictors.
Clip LoopAtBoundary() {
  Clip clip = Steady(2, 5, 0x01, 0x41);  // left +2, right -2 per frame
  clip.loopStart = 2 * 1000;             // one second in
  clip.loopLeft = -3000;
  clip.loopRight = 3000;
  return clip;
}

TEST_F(MusicStreamTest, DataEndOnARefillBoundaryLoopsWithTheStoredPredictors) {
  Start(LoopAtBoundary());
  PlayThrough(1, 1);
  EXPECT_EQ(Channel(Block(0), 0, 2), Ramp(8000, 2, 1000));  // the fifth second
  EXPECT_EQ(Channel(Block(0), 1, 2), Ramp(-8000, -2, 1000));
  EXPECT_FALSE(stream.looped);
  PlayThrough(2, 2);
  EXPECT_TRUE(stream.looped);
  EXPECT_EQ(Channel(Block(1), 0, 2), Ramp(-3000, 2, 1000));
  EXPECT_EQ(Channel(Block(1), 1, 2), Ramp(3000, -2, 1000));
  EXPECT_EQ(stream.filePosition, kLead + kWadyHeaderSize + 2 * 2000u);
}

TEST_F(MusicStreamTest, PlayOnceSilencesEveryPassAfterTheFirst) {
  for (uint16_t channels : {2, 1}) {
    SCOPED_TRACE(channels);
    Clip clip = channels == 2 ? LoopAtBoundary() : Steady(1, 5, 0x01);
    Start(clip);
    PlayThrough(1, 1, true);
    EXPECT_NE(Block(0), std::vector<int16_t>(Block(0).size(), 0)) << "the first pass still sounds";
    PlayThrough(2, 5, true);  // refills blocks 1, 2, 3 and 0 after the loop
    for (int b = 0; b < kStreamBlocks; ++b)
      EXPECT_EQ(Block(b), std::vector<int16_t>(Block(b).size(), 0)) << "block " << b;
    EXPECT_TRUE(output.playing) << "the buffer keeps running";
  }
}

TEST_F(MusicStreamTest, ALoopShorterThanARefillRepeatsWithinIt) {
  Clip clip = Steady(1, 4, 0x01);
  clip.codes.resize(4500, 0x01);  // 4.5 seconds, the last half second is the loop
  clip.loopStart = 4000;
  clip.loopLeft = 100;
  Start(clip);
  const std::vector<int16_t> loop = Ramp(100, 2, 500);
  PlayThrough(1, 1);
  std::vector<int16_t> expected = Ramp(8000, 2, 500);
  expected.insert(expected.end(), loop.begin(), loop.end());
  EXPECT_EQ(Block(0), expected);
  PlayThrough(2, 2);
  expected = loop;
  expected.insert(expected.end(), loop.begin(), loop.end());
  EXPECT_EQ(Block(1), expected);
}

TEST_F(MusicStreamTest, FadeSpeed100StopsAfterTenFrames) {
  Start(Steady(1, 6, 0x01));
  FadeOutStream(stream, 100);
  for (int frame = 1; frame <= 9; ++frame) {
    ServiceStream(stream, false);
    ASSERT_TRUE(stream.active) << "frame " << frame;
  }
  EXPECT_EQ(StreamAttenuation(stream, levels), -(2 + 2 * 1000 / 1000));
  ServiceStream(stream, false);
  EXPECT_FALSE(stream.active);
  EXPECT_FALSE(output.exists);
  EXPECT_EQ(stream.playState, kStreamNone);
  EXPECT_EQ(stream.fadeProgress, 0);
}

TEST(StreamAttenuation, FollowsTheVolumesFadeAndMute) {
  struct Case {
    int master, music, progress;
    bool muted;
    int expected;
  };
  const Case cases[] = {
      {255, 255, 0, false, -2},
      {128, 255, 0, false, -(5420 - 128 * 255 / 12)},
      {255, 255, 500, false, -3},
      {128, 255, 500, false, -(2700 + 1350)},
      {0, 0, 0, false, -9999},
      {255, 0, 500, false, -9999},
      {255, 255, 0, true, -9999},
      {100, 200, 700, true, -9999},
  };
  for (const Case& c : cases) {
    MusicStream s;
    s.fadeProgress = c.progress;
    EXPECT_EQ(StreamAttenuation(s, StreamLevels{c.master, c.music, c.muted}), c.expected)
        << c.master << " " << c.music << " " << c.progress << " " << c.muted;
  }
}

TEST_F(MusicStreamTest, PauseStopsTheBufferAndResumeGoesOnAsStarted) {
  for (uint32_t seconds : {6u, 2u}) {
    Start(Steady(1, seconds, 0x01));
    PauseStream(stream);
    EXPECT_FALSE(output.playing);
    EXPECT_EQ(stream.playState, kStreamPaused);
    ResumeStream(stream);
    EXPECT_TRUE(output.playing);
    EXPECT_EQ(output.looping, seconds >= 4) << seconds;
    EXPECT_EQ(stream.playState, kStreamPlaying);
  }
}

TEST_F(MusicStreamTest, BadEntriesStaySilentAndAFailedBufferStillReadsPlaying) {
  StartStream(stream, folder.File("missing.tva"), 0, kStreamToFileEnd, levels);
  EXPECT_FALSE(stream.active);
  EXPECT_EQ(output.creates, 0);

  Clip clip = Steady(2, 5, 0x01);
  clip.loopStart = 3;  // not at a frame start
  Start(clip);
  EXPECT_FALSE(stream.active);
  EXPECT_EQ(output.creates, 0);
  EXPECT_EQ(stream.playState, kStreamNone);

  // An entry that claims more data than its archive entry holds.
  Start(Steady(1, 6, 0x01));
  StartStream(stream, path, kLead, kWadyHeaderSize + 100, levels);
  EXPECT_FALSE(stream.active);
  EXPECT_FALSE(output.exists);

  output.failCreate = true;
  Start(Steady(1, 6, 0x01));
  EXPECT_EQ(stream.playState, kStreamPlaying);
  EXPECT_FALSE(output.exists);
  PlayThrough(1, 4);  // nothing to refill, nothing breaks
  StopStream(stream);
  EXPECT_EQ(stream.playState, kStreamNone);
}

TEST(MusicStreamDevice, WithoutAnOutputNothingStarts) {
  MusicStream stream;
  EXPECT_FALSE(OpenStreamDevice(stream, nullptr));
  test::TempFolder folder;
  StartStream(stream, folder.File("x"), 0, kStreamToFileEnd, StreamLevels{});
  ServiceStream(stream, false);
  EXPECT_FALSE(stream.active);
  EXPECT_EQ(stream.playState, kStreamNone);
}

}  // namespace
}  // namespace tova
