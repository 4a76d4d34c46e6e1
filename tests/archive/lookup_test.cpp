// Look-ups by category: pictures (JPEG first, then patches, then picture archives), compiled
// scripts, and media copied to the temporary folder.
#include <gtest/gtest.h>

#include "archive/archive_set.h"
#include "archive/load_picture.h"
#include "archive/load_script_image.h"
#include "archive/packed_picture_encode.h"
#include "archive/temp_media.h"
#include "archive_fixture.h"
#include "platform/files.h"
#include "platform/jpeg.h"

namespace tova {
namespace {

using test::Bytes;
using test::WriteArchive;

// A packed picture of one colour (blue, green, red, alpha).
std::vector<uint8_t> PackedColour(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  // Repeats the four bytes once per pixel in blue, green, red, alpha order. For example, 3 by 2
  // gives 6 pixels, or 24 bytes before encoding.
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {b, g, r, a});
  return *EncodePackedPicture(width, height, pixels.data());
}

// The fourth byte is 0, yet the tests expect every decoded JPEG pixel to have alpha 255. Quality
// 95 keeps the colours close but not exact.
std::vector<uint8_t> JpegColour(int width, int height, uint8_t b, uint8_t g, uint8_t r) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {b, g, r, 0});
  return *platform::EncodeJpeg(width, height, pixels.data(), 95);
}

// Uses two temporary folders: `folder` holds the archives, and `temp` receives the media that
// extraction copies out.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first script archive and the first picture archive must be present for OpenArchives to
    // succeed, so every test starts with them. Base "main" carries read-flag base 500, which
    // tv_scr3 overrides later.
    WriteArchive(folder.File("tv_scr.tva"), ScriptArchiveLayout(),
                 {{"_start", Bytes("base start"), 0}, {"main", Bytes("base main"), 500}});
    // "only_base" is all zeros, alpha included, so FirstRed returns 0 for it, which is different
    // from the -1 given for a missing name.
    WriteArchive(folder.File("tv_gra.tva"), PictureArchiveLayout(),
                 {{"bg01", PackedColour(3, 2, 1, 1, 1, 255)}, {"only_base", PackedColour(1, 1, 0, 0, 0, 0)}});
  }
  // The temporary folder is set before opening. A true result from OpenArchives marks a failure,
  // so the assertion expects false.
  void Open() {
    set.tempFolder = temp.path();
    ASSERT_FALSE(OpenArchives(set, folder.path()));
  }
  // The red byte of the first pixel tells the archives' pictures apart.
  int FirstRed(const std::string& name) {
    auto picture = LoadPicture(set, name);
    // -1 cannot clash with a real red byte, since those run from 0 to 255.
    return picture ? picture->bgra[2] : -1;
  }
  std::string ScriptText(const std::string& name) {
    auto image = LoadScriptImage(set, name);
    // Only the first `length` bytes are script. The buffer itself is longer, as checked at the end
    // of ScriptsComeFromPatchesThenScriptArchives.
    return image ? std::string(image->bytes.begin(), image->bytes.begin() + image->length) : "<none>";
  }

  test::TempFolder folder;
  test::TempFolder temp;
  ArchiveSet set;
};

// Each archive gives its pictures a different red value, so the first pixel's red byte shows which
// archive answered each look-up.
TEST_F(LookupTest, PicturesComeFromJpegThenPatchesThenPictureArchives) {
  WriteArchive(folder.File("tv_gra5.tva"), PictureArchiveLayout(),
               {{"BG01", PackedColour(3, 2, 0, 0, 50, 255)}, {"BG02", PackedColour(1, 1, 0, 0, 51, 255)}});
  WriteArchive(folder.File("tv_gra3.tva"), PictureArchiveLayout(), {{"BG02", PackedColour(1, 1, 0, 0, 52, 255)}});
  // BG01's alpha of 128 is checked further down to show that packed pictures keep their alpha.
  WriteArchive(folder.File("tv_apnd1.tva"), PatchArchiveLayout(),
               {{"BG01", PackedColour(3, 2, 0, 0, 101, 128), 0, kEntryPicture},
                {"BG03", PackedColour(1, 1, 0, 0, 103, 255), 0, kEntryPicture},
                {"BG04", PackedColour(1, 1, 0, 0, 104, 255), 0, kEntryPicture}});
  // BG03 here has the script type, so the picture look-up passes over it and falls back to patch
  // 1.
  WriteArchive(folder.File("tv_apnd9.tva"), PatchArchiveLayout(),
               {{"BG03", Bytes("a script, not a picture"), 0, kEntryScript},
                {"BG04", PackedColour(1, 1, 0, 0, 109, 255), 0, kEntryPicture}});
  // The name is stored in lower case, but it is still found as "Bg04", because look-ups ignore
  // case.
  WriteArchive(folder.File("tv_jpg.tva"), JpegArchiveLayout(), {{"bg04", JpegColour(16, 8, 0, 0, 250)}});
  Open();

  EXPECT_EQ(FirstRed("bg01"), 101);       // patch 1 over the picture archives
  EXPECT_EQ(FirstRed("bg02"), 51);        // "tv_gra5.tva" over "tv_gra3.tva"
  EXPECT_EQ(FirstRed("bg03"), 103);       // patch 9 holds BG03 only as a script
  EXPECT_EQ(FirstRed("ONLY_BASE"), 0);
  EXPECT_EQ(FirstRed("missing"), -1);

  // The JPEG archive wins even over patch 9, and its pictures are opaque.
  auto jpeg = LoadPicture(set, "Bg04");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 16);
  EXPECT_EQ(jpeg->height, 8);
  // Even though the source pixels had alpha 0, the JPEG result reports no alpha and every alpha
  // byte is 255.
  EXPECT_FALSE(jpeg->hasAlpha);
  // JPEG is lossy, so red 250 is only checked to come back above 240.
  EXPECT_GT(jpeg->bgra[2], 240);
  for (size_t i = 3; i < jpeg->bgra.size(); i += 4) ASSERT_EQ(jpeg->bgra[i], 255);

  auto packed = LoadPicture(set, "bg01");
  ASSERT_TRUE(packed);
  EXPECT_TRUE(packed->hasAlpha);
  EXPECT_EQ(packed->bgra[3], 128);
}

// PictureExists consults the same archives as LoadPicture, again keeping only picture-typed patch
// entries.
TEST_F(LookupTest, PictureExistsFollowsTheSameArchives) {
  WriteArchive(folder.File("tv_apnd2.tva"), PatchArchiveLayout(),
               {{"PATCHED", PackedColour(1, 1, 0, 0, 0, 255), 0, kEntryPicture},
                {"SCRIPTONLY", Bytes("s"), 0, kEntryScript}});
  WriteArchive(folder.File("tv_jpg.tva"), JpegArchiveLayout(), {{"PHOTO", JpegColour(8, 8, 1, 2, 3)}});
  Open();
  EXPECT_TRUE(PictureExists(set, "bg01"));
  EXPECT_TRUE(PictureExists(set, "patched"));
  EXPECT_TRUE(PictureExists(set, "photo"));
  EXPECT_FALSE(PictureExists(set, "scriptonly"));
  // An empty name is never found.
  EXPECT_FALSE(PictureExists(set, ""));
  EXPECT_FALSE(PictureExists(set, "#GIRL"));  // no definition lists yet

  // The callback receives the upper-cased name and ignores its first argument. Here "#girl"
  // becomes "#GIRL" and matches, while "#BOY" does not.
  set.isDefinitionName = [](const void*, const std::string& upper) { return upper == "#GIRL"; };
  EXPECT_TRUE(PictureExists(set, "#girl"));
  EXPECT_FALSE(PictureExists(set, "#BOY"));
}

// For scripts, only patch entries of script type count, and patch 5 beats patch 2. After the
// patches come the script archives, where tv_scr3 beats tv_scr.
TEST_F(LookupTest, ScriptsComeFromPatchesThenScriptArchives) {
  WriteArchive(folder.File("tv_scr3.tva"), ScriptArchiveLayout(), {{"MAIN", Bytes("third main"), 900}});
  WriteArchive(folder.File("tv_apnd2.tva"), PatchArchiveLayout(),
               {{"CHAPTER", Bytes("patch 2"), 10, kEntryScript}, {"_START", Bytes("picture"), 0, kEntryPicture}});
  WriteArchive(folder.File("tv_apnd5.tva"), PatchArchiveLayout(), {{"chapter", Bytes("patch 5"), 20, kEntryScript}});
  Open();

  EXPECT_EQ(ScriptText("chapter"), "patch 5");
  EXPECT_EQ(LoadScriptImage(set, "CHAPTER")->readFlagBase, 20);  // a patch entry carries its own
  EXPECT_EQ(ScriptText("_start"), "base start");  // the type-1 entry is not a script
  EXPECT_EQ(ScriptText("main"), "third main");    // "tv_scr3.tva" over "tv_scr.tva"
  EXPECT_EQ(LoadScriptImage(set, "main")->readFlagBase, 900);
  EXPECT_EQ(ScriptText("nothing"), "<none>");

  auto image = LoadScriptImage(set, "_start");
  ASSERT_TRUE(image);
  // The buffer is 256 bytes longer than the script, and its last byte is zero.
  EXPECT_EQ(image->bytes.size(), image->length + 256);
  EXPECT_EQ(image->bytes.back(), 0);
}

TEST_F(LookupTest, MoviesAreExtractedWithOrWithoutTheirSuffix) {
  // A pattern of i * 7, truncated to a byte, means a misplaced or missing chunk would change the
  // contents.
  std::vector<uint8_t> movie(100000);
  for (size_t i = 0; i < movie.size(); ++i) movie[i] = static_cast<uint8_t>(i * 7);
  WriteArchive(folder.File("tv_anim.tva"), MovieArchiveLayout(), {{"OP", movie}});
  WriteArchive(folder.File("tv_ogm.tva"), OggMusicArchiveLayout(), {{"BGM01", Bytes("OggS music")}});
  Open();

  // The name is upper-cased and gets ".mpg" exactly once, so "op", "OP.MPG" and "op.mpg" all give
  // the same path in the temporary folder.
  std::string plain = ExtractMovie(set, "op", kMediaMovie);
  EXPECT_EQ(plain, temp.File("OP.mpg"));
  EXPECT_EQ(ExtractMovie(set, "OP.MPG", kMediaMovie), plain);
  EXPECT_EQ(ExtractMovie(set, "op.mpg", kMediaMovie), plain);
  EXPECT_EQ(platform::ReadWholeFile(plain), movie);
  // The set remembers the last extracted media file so that RemoveTempMedia can delete it.
  EXPECT_EQ(set.mediaPath, plain);

  // The media kind chooses the archive and the suffix: this one reads the Ogg music archive and
  // appends ".ogg".
  std::string music = ExtractMovie(set, "bgm01", kMediaOggMusic);
  EXPECT_EQ(music, temp.File("BGM01.ogg"));
  EXPECT_EQ(platform::ReadWholeFile(music), Bytes("OggS music"));
  // The kind limits the search to its own archive, so a name from the music archive is not found
  // as a movie.
  EXPECT_EQ(ExtractMovie(set, "bgm01", kMediaMovie), "");  // not in the movie archive
  EXPECT_EQ(ExtractMovie(set, "ED", kMediaMovie), "");
}

// Entry names with ".." or "/" are still extracted, but always as a single file directly inside
// the temporary folder.
TEST_F(LookupTest, EntryNamesCannotLeaveTheTemporaryFolder) {
  WriteArchive(folder.File("tv_anim.tva"), MovieArchiveLayout(),
               {{"../ESCAPE", Bytes("1")}, {"SUB/DIR", Bytes("2")}, {"..", Bytes("3")}});
  Open();
  for (const char* name : {"../escape", "sub/dir", ".."}) {
    std::string path = ExtractMovie(set, name, kMediaMovie);
    ASSERT_FALSE(path.empty()) << name;
    // The path must start with the temporary folder followed by "/", and no further "/" may
    // follow.
    EXPECT_EQ(path.rfind(temp.path() + "/", 0), 0u) << path;
    EXPECT_EQ(path.find('/', temp.path().size() + 1), std::string::npos) << path;
    EXPECT_TRUE(platform::FileExists(path)) << path;
  }
  // Nothing may be written next to the archives.
  EXPECT_FALSE(platform::FileExists(folder.File("ESCAPE.mpg")));
  // Without a temporary folder nothing is extracted.
  set.tempFolder.clear();
  EXPECT_EQ(ExtractMovie(set, "..", kMediaMovie), "");
}

TEST_F(LookupTest, PatchedVoicesAndRemovingTempMedia) {
  WriteArchive(folder.File("tv_apnd3.tva"), PatchArchiveLayout(),
               {{"V001", Bytes("voice 3"), 0, kEntryVoice}, {"V002", Bytes("script"), 0, kEntryScript}});
  WriteArchive(folder.File("tv_apnd7.tva"), PatchArchiveLayout(), {{"V001", Bytes("voice 7"), 0, kEntryVoice}});
  WriteArchive(folder.File("tv_anim.tva"), MovieArchiveLayout(), {{"OP", Bytes("mpeg")}});
  Open();

  // Removing when nothing was extracted leaves the folder empty and does not fail.
  RemoveTempMedia(set);  // nothing extracted: nothing happens
  EXPECT_TRUE(platform::ListDirectory(temp.path()).empty());

  // Voices come only from voice-typed patch entries. Patch 7 beats patch 3, and the file gets
  // ".ogg".
  std::string voice = ExtractPatchSound(set, "v001");
  EXPECT_EQ(voice, temp.File("V001.ogg"));
  EXPECT_EQ(platform::ReadWholeFile(voice), Bytes("voice 7"));
  EXPECT_EQ(ExtractPatchSound(set, "v002"), "");  // a script entry is no voice
  EXPECT_EQ(ExtractPatchSound(set, "v003"), "");
  std::string movie = ExtractMovie(set, "op", kMediaMovie);
  // The voice path and the media path are tracked separately. RemoveTempMedia deletes both files
  // and clears both paths.
  EXPECT_EQ(set.voicePath, voice);
  EXPECT_EQ(set.mediaPath, movie);

  RemoveTempMedia(set);
  EXPECT_FALSE(platform::FileExists(voice));
  EXPECT_FALSE(platform::FileExists(movie));
  EXPECT_EQ(set.voicePath, "");
  EXPECT_EQ(set.mediaPath, "");
}

TEST_F(LookupTest, CopiesInChunksAndReplacesAnOldFile) {
  std::vector<uint8_t> data(1000);
  // The byte is i XOR 0x5A, truncated, which gives non-repeating content across the 1000 bytes.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i ^ 0x5A);
  WriteArchive(folder.File("tv_anim.tva"), MovieArchiveLayout(), {{"A", data}, {"EMPTY", {}}});
  Open();
  const FileTable& movies = *set.movies;
  std::string out = temp.File("copy");
  // The old file is longer than neither entry's data would overwrite, so matching `data` exactly
  // shows the file is replaced rather than written over in place.
  ASSERT_TRUE(test::WriteBytes(out, Bytes("an older and longer file that must be replaced entirely ...")));
  ASSERT_TRUE(CopyEntryToFile(movies, 0, out, 7));
  EXPECT_EQ(platform::ReadWholeFile(out), data);
  ASSERT_TRUE(CopyEntryToFile(movies, 1, out, 7));
  // An empty entry gives an empty file.
  EXPECT_EQ(platform::ReadWholeFile(out)->size(), 0u);
  // Index 2 is past the two entries, so the copy fails.
  EXPECT_FALSE(CopyEntryToFile(movies, 2, out, 7));
}

}  // namespace
}  // namespace tova
