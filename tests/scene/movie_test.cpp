// The movie player and the movie command: frames chosen by the clock, scaled and in B, G, R, A;
// the movie holding the screen until it ends or a click stops it; bytes that are no movie.
#include <filesystem>
#include <string>

#include "app/input.h"
#include "archive/archive_set.h"
#include "archive/archive_writer.h"
#include "../../tools/demo_art/movie_encode.h"
#include "audio/sound.h"
#include "movie_samples.h"
#include "platform/audio_mixer.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "support/script_source.h"
#include "script/interpreter.h"
#include "script/script_slots.h"
#include "transition_fixture.h"

namespace tova::test {
namespace {

// Six frames at 25 frames a second: greys of rising level, the fourth a strong red.
const std::vector<MovieColour> kColours = {{40, 128, 128}, {80, 128, 128}, {120, 128, 128},
                                           {82, 90, 240},  {200, 128, 128}, {235, 128, 128}};

// The grey a video level gives in full range (limited-range video, 16..235).
int FullRange(int y) { return (y - 16) * 255 / 219; }

std::array<int, 4> PixelAt(const std::vector<uint8_t>& frame, int width, int x, int y) {
  const uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(MoviePlayer, ShowsTheFrameOfTheClockScaledToTheGameSize) {
  const std::vector<uint8_t> movie = EncodeSolidMovie(kColours, 64, 48, 25);
  ASSERT_FALSE(movie.empty());
  auto player = platform::MoviePlayer::Open(movie, 40, 30);
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->Frame().size(), 40u * 30 * 4);

  struct Step {
    int64_t ms;
    int frame;  // the colour expected on the screen
  };
  for (const Step& s : {Step{0, 0}, Step{39, 0}, Step{40, 1}, Step{100, 2}, Step{239, 5}}) {
    SCOPED_TRACE(testing::Message() << s.ms << " ms");
    EXPECT_TRUE(player->Advance(s.ms));
    const auto p = PixelAt(player->Frame(), 40, 20, 15);
    if (s.frame == 3) continue;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], FullRange(kColours[s.frame].y), 6);
    EXPECT_EQ(p[3], 255);
  }
  EXPECT_FALSE(player->Advance(240));  // the last frame's time is over
  EXPECT_EQ(player->framesDecoded(), 6);
}

TEST(MoviePlayer, FramesAreBlueGreenRedAlpha) {
  auto player = platform::MoviePlayer::Open(EncodeSolidMovie(kColours, 64, 48, 25), 64, 48);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->Advance(130));
  const auto p = PixelAt(player->Frame(), 64, 10, 10);
  EXPECT_GT(p[2], 200);  // red
  EXPECT_LT(p[0], 80);   // blue
  EXPECT_LT(p[1], 80);   // green
}

TEST(MoviePlayer, RefusesBytesThatAreNoMovie) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/movie";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const auto bytes = platform::ReadWholeFile(entry.path().string());
    ASSERT_TRUE(bytes);
    auto player = platform::MoviePlayer::Open(*bytes, 64, 48);
    // Refused: no player, or one that never shows a frame.
    if (player != nullptr) {
      for (int ms = 0; ms < 2000; ms += 100) player->Advance(ms);
      EXPECT_EQ(player->framesDecoded(), 0);
    }
    ++files;
  }
  EXPECT_GE(files, 3);
  EXPECT_EQ(platform::MoviePlayer::Open(std::vector<uint8_t>{}, 64, 48), nullptr);
  EXPECT_EQ(platform::MoviePlayer::Open(EncodeSolidMovie(kColours, 64, 48, 25), 0, 48), nullptr);
}

// The movie command with a movie archive in the game folder.
class MovieCommandTest : public TransitionTest {
 protected:
  void SetUp() override {
    TransitionTest::SetUp();
    const std::vector<uint8_t> movie = EncodeSolidMovie(kColours, 64, 48, 25);
    ASSERT_FALSE(movie.empty());
    auto archive = BuildArchive(MovieArchiveLayout(), {{"OP", movie.size()}}, {movie}, nullptr);
    ASSERT_TRUE(archive);
    ASSERT_TRUE(WriteBytes(folder_.File("tv_anim.tva"), *archive));
    const std::vector<uint8_t> script = {'x'};
    auto scripts = BuildArchive(ScriptArchiveLayout(), {{"_start", script.size()}}, {script}, nullptr);
    ASSERT_TRUE(WriteBytes(folder_.File("tv_scr.tva"), *scripts));
    auto pictures = BuildArchive(PictureArchiveLayout(), {{"none", script.size()}}, {script}, nullptr);
    ASSERT_TRUE(WriteBytes(folder_.File("tv_gra.tva"), *pictures));
    engine().archives.tempFolder = temp_.path();
    ASSERT_FALSE(OpenArchives(engine().archives, folder_.path()));

    ASSERT_TRUE(LoadStorySource(engine(), "@ANIM #OP\n@ANIM NO_SUCH_MOVIE\n"));
    SetBackground(engine(), "S00F", -1);
  }
  int TempFiles() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp_.path())) ++n;
    return n;
  }

  TempFolder folder_;
  TempFolder temp_;
};

TEST_F(MovieCommandTest, AMovieHoldsTheScreenUntilItEndsThenItsFileGoes) {
  EXPECT_EQ(StepScript(engine()), 1);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kUnskippable);
  EXPECT_EQ(TempFiles(), 1);
  Frame();
  EXPECT_NEAR(static_cast<int>(Rgb(10, 10) & 0xFF), FullRange(40), 6);  // the movie, not the scene
  int frames = 1;
  while (engine().state.presentationLock != PresentationLock::kNone && frames < 100) {
    Frame();
    ++frames;
  }
  // 240 ms at 60 frames a second, and the frame that finds it over.
  EXPECT_NEAR(frames, 16, 1);
  EXPECT_EQ(engine().scene.movie.graphic, -1);
  EXPECT_EQ(TempFiles(), 0);
  Frame();
  EXPECT_EQ(Rgb(10, 10), 0x0000F0u);  // the scene again
}

TEST_F(MovieCommandTest, AClickStopsTheMovieAndAMissingMovieStartsNothing) {
  StepScript(engine());
  Frame();
  engine().state.mouseY = 10;
  EXPECT_FALSE(ButtonPress(engine(), platform::kMouseLeft));  // stopped, but the click goes no further
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  EXPECT_EQ(engine().scene.movie.graphic, -1);
  EXPECT_EQ(TempFiles(), 0);

  EXPECT_EQ(StepScript(engine()), 1);
  EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
  EXPECT_EQ(engine().scene.movie.graphic, -1);
}


// The movie's sound plays through the mixer at the movie volume while the movie plays and goes
// with it; sound in a codec outside the allowed list is reported and the movie plays silently.
TEST_F(MovieCommandTest, TheMovieSoundPlaysAtTheMovieVolumeOrIsRefusedWithAReport) {
  struct Case {
    const char* name;
    AVCodecID codec;
    const char* container;
    bool heard;
  };
  const Case cases[] = {{"MPEG audio", AV_CODEC_ID_MP2, "mpeg", true}, {"FLAC", AV_CODEC_ID_FLAC, "matroska", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo_art::MovieSpec spec;
    spec.width = 64;
    spec.height = 48;
    spec.frames.assign(25, {128, 128, 128});
    spec.sound.assign(size_t{44100} * 2, 8000);
    spec.soundCodec = c.codec;
    spec.container = c.container;
    const std::vector<uint8_t> movie = demo_art::EncodeMovie(spec);
    ASSERT_FALSE(movie.empty());
    auto archive = BuildArchive(MovieArchiveLayout(), {{"OP", movie.size()}}, {movie}, nullptr);
    ASSERT_TRUE(WriteBytes(folder_.File("tv_anim.tva"), *archive));
    ASSERT_FALSE(OpenArchives(engine().archives, folder_.path()));
    ASSERT_TRUE(LoadStorySource(engine(), "@ANIM #OP\n"));
    engine().sound.windowActive = 1;
    engine().vars.g[90] = 255;  // master
    engine().vars.g[94] = 120;  // loop effects: the movie takes master x loop effects / 6
    const size_t reports = errors().size();
    StepScript(engine());
    ASSERT_EQ(engine().state.presentationLock, PresentationLock::kUnskippable);
    platform::AudioMixer& mixer = headless().audio();
    const int handle = engine().sound.movieHandle;
    if (c.heard) {
      EXPECT_EQ(errors().size(), reports);
      ASSERT_GE(handle, 0);
      EXPECT_TRUE(mixer.SoundPlaying(handle));
      EXPECT_EQ(mixer.SoundVolume(handle), 255 * 120 / 6 * 255 / 10000);
      EXPECT_EQ(mixer.SoundVolume(handle), MovieMixerVolume(engine()));
    } else {
      EXPECT_EQ(handle, -1);
      ASSERT_EQ(errors().size(), reports + 1);
      EXPECT_NE(errors().back().find("(flac)"), std::string::npos) << errors().back();
    }
    for (int frames = 0; frames < 200 && engine().state.presentationLock != PresentationLock::kNone; ++frames) Frame();
    EXPECT_EQ(engine().state.presentationLock, PresentationLock::kNone);
    EXPECT_EQ(engine().sound.movieHandle, -1);
    EXPECT_FALSE(mixer.SoundPlaying(handle));
  }
}

}  // namespace
}  // namespace tova::test
