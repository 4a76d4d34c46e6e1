// Every hand-made malformed file must be refused by its parser.
#include <gtest/gtest.h>

#include <string>

#include "archive/file_table.h"
#include "archive/packed_picture.h"
#include "platform/files.h"
#include "platform/jpeg.h"

namespace tova {
namespace {

// Each parser has its own folder of hand-made files under the source tree's tests/data/malformed.
std::string MalformedFolder(const std::string& parser) {
  return std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/" + parser;
}

// Calls refuse(path, bytes) for each file of the folder; there must be some.
template <typename Check>
void ForEachMalformed(const std::string& parser, Check check) {
  std::string folder = MalformedFolder(parser);
  auto names = platform::ListDirectory(folder);
  // An empty or missing folder fails the test, so it cannot pass without checking anything.
  ASSERT_FALSE(names.empty()) << folder;
  for (const std::string& name : names) {
    auto bytes = platform::ReadWholeFile(folder + "/" + name);
    ASSERT_TRUE(bytes) << name;
    // The callback receives the full path together with the file's bytes.
    check(folder + "/" + name, *bytes);
  }
}

// Each malformed table must be refused under all five kinds, both when parsed from memory and when
// read from its file.
TEST(Malformed, ArchiveTablesAreRefusedForEveryKind) {
  ForEachMalformed("archive_table", [](const std::string& path, const std::vector<uint8_t>& bytes) {
    for (ArchiveKind kind : {ArchiveKind::Patch, ArchiveKind::Script, ArchiveKind::Picture, ArchiveKind::Jpeg,
                             ArchiveKind::Plain}) {
      // The buffer's length is passed as both sizes, so a table that points past the end of the
      // buffer also points past the end of the file.
      EXPECT_FALSE(ParseFileTable(bytes.data(), bytes.size(), bytes.size(), kind)) << path;
      EXPECT_FALSE(ReadFileTable(path, kind)) << path;
    }
  });
}

TEST(Malformed, PackedPicturesAreRefused) {
  ForEachMalformed("packed_picture", [](const std::string& path, const std::vector<uint8_t>& bytes) {
    // Every file in the packed_picture folder must fail to decode.
    EXPECT_FALSE(DecodePackedPicture(bytes.data(), bytes.size())) << path;
  });
}

TEST(Malformed, JpegPicturesAreRefused) {
  ForEachMalformed("jpeg", [](const std::string& path, const std::vector<uint8_t>& bytes) {
    // The platform JPEG decoder must refuse every file in the jpeg folder.
    EXPECT_FALSE(platform::DecodeJpeg(bytes.data(), bytes.size())) << path;
  });
}

}  // namespace
}  // namespace tova
