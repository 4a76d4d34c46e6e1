// Reading "PANIC.BMP": the bitmap forms the reader takes, and the malformed files it refuses.
#include <gtest/gtest.h>

#include <string>

#include "archive/bmp_picture.h"
#include "platform/files.h"

namespace tova::test {
namespace {

std::optional<PictureBuffer> Decode(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  if (!bytes) return std::nullopt;
  return DecodeBmp(bytes->data(), bytes->size());
}

std::string Corpus(const std::string& name) { return std::string(TOVA_SOURCE_DIR) + "/fuzz/corpus/bmp/" + name; }

// Pixel (x, y) as B, G, R, A.
std::array<int, 4> Pixel(const PictureBuffer& p, int x, int y) {
  const uint8_t* q = p.bgra.data() + (static_cast<size_t>(y) * p.width + x) * 4;
  return {q[0], q[1], q[2], q[3]};
}

TEST(BmpPictureTest, ReadsTheUncompressedForms) {
  auto rgb = Decode(Corpus("rgb24.bmp"));  // bottom-up: the file's first row is the bottom one
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->width, 2);
  EXPECT_EQ(rgb->height, 2);
  EXPECT_EQ(Pixel(*rgb, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(*rgb, 1, 0), (std::array<int, 4>{255, 255, 255, 255}));

  auto palette = Decode(Corpus("palette8.bmp"));
  ASSERT_TRUE(palette);
  EXPECT_EQ(Pixel(*palette, 2, 0), (std::array<int, 4>{70, 80, 90, 255}));

  auto mono = Decode(Corpus("mono1.bmp"));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->width, 9);
  EXPECT_EQ(Pixel(*mono, 0, 1)[0], 255);  // bit 7 of 0xAA, bottom row
  EXPECT_EQ(Pixel(*mono, 1, 1)[0], 0);
  EXPECT_EQ(Pixel(*mono, 8, 1)[0], 255);  // the ninth pixel is in the second byte

  auto top = Decode(Corpus("topdown32.bmp"));  // negative height: the first row is the top
  ASSERT_TRUE(top);
  EXPECT_EQ(Pixel(*top, 0, 0), (std::array<int, 4>{1, 2, 3, 255}));

  auto fields = Decode(Corpus("bitfields16.bmp"));  // 5-6-5 masks
  ASSERT_TRUE(fields);
  EXPECT_EQ(Pixel(*fields, 0, 0), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(*fields, 1, 0), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST(BmpPictureTest, RefusesEveryMalformedFile) {
  std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/bmp";
  auto names = platform::ListDirectory(folder);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto bytes = platform::ReadWholeFile(folder + "/" + name);
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_FALSE(DecodeBmp(bytes->data(), bytes->size()).has_value()) << name;
  }
}

}  // namespace
}  // namespace tova::test
