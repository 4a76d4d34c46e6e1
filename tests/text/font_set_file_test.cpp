// The font set file: what is accepted, what is refused, and when the table is rebuilt.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/frame_check.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/font_set_file.h"

namespace tova {
namespace {

using test::TempFolder;

const std::string kMincho = kFaceMincho;

std::vector<uint8_t> ReadAll(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

// A well-formed 1 × 2 font set image whose records hold a recognisable pattern.
std::vector<uint8_t> ValidImage(const std::string& name, int cellWidth = 1, int cellHeight = 2) {
  std::vector<uint8_t> image(FontSetFileSize(cellWidth, cellHeight), 0);
  image[0] = static_cast<uint8_t>(cellWidth);
  image[1] = static_cast<uint8_t>(cellHeight);
  std::copy(name.begin(), name.begin() + std::min<size_t>(name.size(), 120), image.begin() + 2);
  for (size_t i = kFontSetHeaderSize; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  return image;
}

TEST(FontSetFile, AcceptsAMatchingImageAndKeepsItsRecords) {
  const std::vector<uint8_t> image = ValidImage(kMincho);
  auto set = ParseFontSet(image.data(), image.size(), 1, 2, kMincho);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->cellWidth, 1);
  EXPECT_EQ(set->cellHeight, 2);
  const uint8_t* record = set->Record(0x8140);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record[0], static_cast<uint8_t>((kFontSetHeaderSize + 192 * 4) * 7));
  EXPECT_EQ(set->Record(0x1F), nullptr);
}

TEST(FontSetFile, NamesCompareAsTextOverAtMost120Bytes) {
  // Bytes after the name's NUL do not count.
  std::vector<uint8_t> image = ValidImage(kMincho);
  image[2 + kMincho.size() + 1] = 'x';
  EXPECT_TRUE(ParseFontSet(image.data(), image.size(), 1, 2, kMincho));
  // A 130-byte name is stored and compared as its first 120 bytes.
  const std::string longName(130, 'N');
  image = ValidImage(longName);
  EXPECT_TRUE(ParseFontSet(image.data(), image.size(), 1, 2, longName));
  EXPECT_FALSE(ParseFontSet(image.data(), image.size(), 1, 2, std::string(119, 'N')));
}

TEST(FontSetFile, MalformedFilesAreRefused) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/fontset";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    const std::vector<uint8_t> bytes = ReadAll(path);
    EXPECT_FALSE(ParseFontSet(bytes.data(), bytes.size(), 1, 2, kMincho)) << path;
    EXPECT_FALSE(ReadFontSetFile(path, 1, 2, kMincho)) << path;
    ++files;
  }
  EXPECT_GE(files, 10);
  // The same expectations accept the well-formed seed, so the refusals above are meaningful.
  const std::string seed = std::string(TOVA_SOURCE_DIR) + "/fuzz/corpus/fontset/valid_1x2.tva";
  EXPECT_TRUE(ReadFontSetFile(seed, 1, 2, kMincho));
}

std::vector<uint8_t> BytesOf(const FontSet& set) { return {set.Bytes(), set.Bytes() + set.Size()}; }

TEST(FontSetFile, WriteThenReadRoundTrips) {
  TempFolder folder;
  const std::vector<uint8_t> image = ValidImage(kMincho, 3, 4);
  auto set = ParseFontSet(image.data(), image.size(), 3, 4, kMincho);
  ASSERT_TRUE(set);
  ASSERT_TRUE(WriteFontSetFile(*set, folder.File("set.tva")));
  EXPECT_EQ(ReadAll(folder.File("set.tva")), image);
  auto back = ReadFontSetFile(folder.File("set.tva"), 3, 4, kMincho);
  ASSERT_TRUE(back);
  EXPECT_EQ(BytesOf(*back), image);
  EXPECT_TRUE(back->file != nullptr);  // mapped from the file, not copied into memory
  EXPECT_FALSE(ReadFontSetFile(folder.File("missing.tva"), 3, 4, kMincho));
}

// Building renders real glyphs; a small size keeps it quick.
FontSpec SmallMincho() { return FontSpec{kMincho, 8, false, GlyphRasterizer::Outline}; }

TEST(LoadFontSet, BuildsWritesThenReadsTheFile) {
  TempFolder folder;
  const std::string path = FontSetPath(folder.path());
  const FontSet built = LoadFontSet(SmallMincho(), folder.path());
  ASSERT_TRUE(built.Ready());
  EXPECT_EQ(built.cellWidth, 20);
  EXPECT_EQ(built.cellHeight, 28);
  std::vector<uint8_t> file = ReadAll(path);
  ASSERT_EQ(file, BytesOf(built));
  EXPECT_EQ(file[0], 20);
  EXPECT_EQ(file[1], 28);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[2])), kMincho);

  // A changed record in the file shows through: the second start reads instead of rendering.
  const size_t offset = built.Record(0x82A0) - built.Bytes();
  file[offset] ^= 0xFF;
  ASSERT_TRUE(platform::WriteFileAtomic(path, file));
  const FontSet loaded = LoadFontSet(SmallMincho(), folder.path());
  EXPECT_EQ(BytesOf(loaded), file);
}

TEST(LoadFontSet, MismatchedOrTruncatedFilesAreRebuilt) {
  TempFolder folder;
  const std::string path = FontSetPath(folder.path());
  const FontSet first = LoadFontSet(SmallMincho(), folder.path());

  // Another size: the cells differ, so the file is rebuilt for the new size.
  FontSpec larger = SmallMincho();
  larger.size = 10;
  const FontSet second = LoadFontSet(larger, folder.path());
  EXPECT_EQ(second.cellWidth, 22);
  EXPECT_EQ(ReadAll(path).size(), FontSetFileSize(22, 30));

  // A truncated file is rebuilt and written whole again.
  std::vector<uint8_t> file = ReadAll(path);
  file.resize(file.size() / 2);
  ASSERT_TRUE(platform::WriteFileAtomic(path, file));
  const FontSet third = LoadFontSet(larger, folder.path());
  EXPECT_EQ(BytesOf(third), BytesOf(second));
  EXPECT_EQ(ReadAll(path), BytesOf(second));
}

TEST(LoadFontSet, AFaceThatIsNotInstalledDrawsWithAStandInButIsNotStored) {
  TempFolder folder;
  FontSpec spec = SmallMincho();
  spec.faceName = "No Such Face 12345";
  const FontSet set = LoadFontSet(spec, folder.path());
  ASSERT_TRUE(set.Ready());
  const uint8_t* record = set.Record(0x82A0);
  int ink = 0;
  for (size_t i = 0; i < set.PlaneSize(); ++i) ink += record[i];
  EXPECT_GT(ink, 0);
  EXPECT_FALSE(platform::FileExists(FontSetPath(folder.path())));
}

}  // namespace
}  // namespace tova
