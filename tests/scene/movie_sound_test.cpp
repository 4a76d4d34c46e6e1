// A movie's sound as the mixer gets it: decoded from the movie's own bytes, converted to 44.1 kHz
// stereo, in time with the pictures; a movie without sound has none, and one whose sound is in a
// codec outside the allowed list is refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "../../tools/demo_art/movie_encode.h"
#include "platform/files.h"
#include "platform/movie_sound.h"

namespace tova::test {
namespace {

// One second of silence, then a second of a 440 Hz tone, under 50 pictures at 25 a second.
demo_art::MovieSpec SilenceThenTone(AVCodecID codec, const char* container) {
  demo_art::MovieSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.frames.assign(50, {128, 128, 128});
  spec.sound.assign(size_t{44100} * 2 * 2, 0);
  for (size_t i = 44100; i < 88200; ++i) {
    spec.sound[i * 2] = spec.sound[i * 2 + 1] = static_cast<int16_t>(10000 * std::sin(2 * 3.14159265 * 440 * i / 44100));
  }
  spec.soundCodec = codec;
  spec.container = container;
  return spec;
}

TEST(MovieSound, KindsOfMovieSound) {
  struct Case {
    const char* name;
    demo_art::MovieSpec spec;
    platform::MovieSoundKind kind;
    const char* codec;
  };
  demo_art::MovieSpec silent = SilenceThenTone(AV_CODEC_ID_MP2, "mpeg");
  silent.sound.clear();
  const Case cases[] = {
      {"MPEG audio in an MPEG stream", SilenceThenTone(AV_CODEC_ID_MP2, "mpeg"), platform::MovieSoundKind::kPlayable, "mp2"},
      {"no sound track", silent, platform::MovieSoundKind::kNone, ""},
      {"FLAC, outside the list", SilenceThenTone(AV_CODEC_ID_FLAC, "matroska"), platform::MovieSoundKind::kRefused, "flac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = demo_art::EncodeMovie(c.spec);
    ASSERT_FALSE(bytes.empty());
    platform::MovieSound sound = platform::OpenMovieSound(std::make_shared<const std::vector<uint8_t>>(bytes));
    EXPECT_EQ(sound.kind, c.kind);
    EXPECT_EQ(sound.codec, c.codec);
    EXPECT_EQ(sound.source != nullptr, c.kind == platform::MovieSoundKind::kPlayable);
  }
}

TEST(MovieSound, PlayableSoundKeepsTheMovieTime) {
  const std::vector<uint8_t> bytes = demo_art::EncodeMovie(SilenceThenTone(AV_CODEC_ID_MP2, "mpeg"));
  platform::MovieSound sound = platform::OpenMovieSound(std::make_shared<const std::vector<uint8_t>>(bytes));
  ASSERT_TRUE(sound.source);
  EXPECT_EQ(sound.source->channels(), 2);
  EXPECT_EQ(sound.source->rate(), 44100);
  std::vector<int16_t> all(size_t{44100} * 3 * 2);
  const size_t frames = sound.source->Read(all.data(), 44100 * 3);
  EXPECT_FALSE(sound.source->failed());
  EXPECT_NEAR(static_cast<double>(frames), 88200.0, 2000.0);
  size_t firstLoud = frames;
  for (size_t i = 0; i < frames && firstLoud == frames; ++i) {
    if (std::abs(all[i * 2]) > 2000) firstLoud = i;
  }
  EXPECT_NEAR(static_cast<double>(firstLoud), 44100.0, 1200.0) << "the tone starts a second in";
  // Played again from its top.
  ASSERT_TRUE(sound.source->Seek(0));
  std::vector<int16_t> again(size_t{1000} * 2);
  EXPECT_EQ(sound.source->Read(again.data(), 1000), 1000u);
  EXPECT_EQ(std::vector<int16_t>(all.begin(), all.begin() + 2000), again);
}

// A sound track whose time stamps start later than the pictures' is heard that much later, in
// time with the pictures, and again so when played from its top.
TEST(MovieSound, ASoundTrackThatStartsLateGetsSilenceBeforeIt) {
  demo_art::MovieSpec spec = SilenceThenTone(AV_CODEC_ID_MP2, "mpeg");
  spec.frames.assign(75, {128, 128, 128});
  spec.soundDelayMs = 500;
  const std::vector<uint8_t> bytes = demo_art::EncodeMovie(spec);
  platform::MovieSound sound = platform::OpenMovieSound(std::make_shared<const std::vector<uint8_t>>(bytes));
  ASSERT_TRUE(sound.source);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<int16_t> all(size_t{44100} * 3 * 2);
    const size_t frames = sound.source->Read(all.data(), 44100 * 3);
    size_t firstLoud = frames;
    for (size_t i = 0; i < frames && firstLoud == frames; ++i) {
      if (std::abs(all[i * 2]) > 2000) firstLoud = i;
    }
    EXPECT_NEAR(static_cast<double>(firstLoud), 44100.0 * 1.5, 1200.0) << "the tone starts 1.5 s in";
    ASSERT_TRUE(sound.source->Seek(0));
  }
}

// Damaged streams whose sound changes channel layout, sample format or rate between frames: the
// sound is read to its end (or refused) without reading outside a frame's planes.
TEST(MovieSound, DamagedSoundReadsToItsEnd) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/movie_sound";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const auto bytes = platform::ReadWholeFile(entry.path().string());
    ASSERT_TRUE(bytes);
    platform::MovieSound sound = platform::OpenMovieSound(std::make_shared<const std::vector<uint8_t>>(*bytes));
    if (sound.source) {
      std::vector<int16_t> out(size_t{4096} * 2);
      for (int i = 0; i < 64 && sound.source->Read(out.data(), 4096) > 0; ++i) {
      }
    }
    ++files;
  }
  EXPECT_GE(files, 2);
}

}  // namespace
}  // namespace tova::test
