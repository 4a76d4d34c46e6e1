// "tova-tool build" keeps what it encoded in its cache: a rebuild after one changed picture packs
// only that picture, and a damaged cache entry is packed again instead of being trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "archive/file_table.h"
#include "archive/packed_picture.h"
#include "platform/files.h"
#include "platform/png.h"
#include "tool_game.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Pattern(int width, int height) {
  std::vector<uint8_t> bgra(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<uint8_t>((i * 37) ^ (i >> 9));
  for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
  return bgra;
}

std::optional<PictureBuffer> PictureInArchive(const std::string& archive, const std::string& name) {
  auto table = ReadFileTable(archive, ArchiveKind::Picture);
  if (!table) return std::nullopt;
  int index = FindEntry(*table, name);
  if (index < 0) return std::nullopt;
  auto entry = ReadEntry(*table, index);
  if (!entry) return std::nullopt;
  return DecodePackedPicture(entry->bytes.data(), entry->length);
}

TEST(Build, ARebuildPacksOnlyTheChangedPictureAndDistrustsADamagedCacheEntry) {
  ToolGame game;
  game.source = game.folder.File("src");
  game.game = game.folder.File("game");
  const std::string cache = game.folder.File("cache");
  ASSERT_EQ(RunTool({"new", game.source}).exitCode, 0);
  // The five smallest pictures only: the cache starts empty, and a whole game's packing is slow
  // under the sanitizers.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(game.source + "/pictures")) files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
  for (size_t i = 5; i < files.size(); ++i) {
    if (files[i].filename() != "LAMP.png") fs::remove(files[i]);
  }
  ProcessResult first = RunTool({"build", game.source, game.game, "--cache", cache, "--jobs", "1"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const size_t pictures = std::distance(fs::directory_iterator(game.source + "/pictures"), fs::directory_iterator{});

  // One picture changed: every other one comes from the cache, the new one is in the archive.
  const int width = 96, height = 40;
  const std::vector<uint8_t> pattern = Pattern(width, height);
  ASSERT_TRUE(platform::WritePngFile(game.source + "/pictures/LAMP.png", width, height, pattern.data(), false));
  ProcessResult second = RunTool({"build", game.source, game.game, "--cache", cache});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.out.find("(" + std::to_string(pictures - 1) + " pictures packed before, from the build cache)"),
            std::string::npos)
      << second.out;
  auto lamp = PictureInArchive(game.game + "/tv_gra.tva", "LAMP");
  ASSERT_TRUE(lamp.has_value());
  EXPECT_EQ(lamp->width, width);
  EXPECT_EQ(lamp->bgra, pattern);
  auto archive = platform::ReadWholeFile(game.game + "/tv_gra.tva");
  ASSERT_TRUE(archive.has_value());

  // Every cache entry damaged by one byte: nothing is taken from it, the archive is the same. (A
  // picture whose file equals an earlier one's is still found: the earlier one was just stored.)
  std::set<std::string> contents;
  for (const auto& entry : fs::directory_iterator(game.source + "/pictures")) {
    auto bytes = platform::ReadWholeFile(entry.path().string());
    ASSERT_TRUE(bytes.has_value());
    contents.insert(std::string(bytes->begin(), bytes->end()));
  }
  const size_t repeats = pictures - contents.size();
  for (const auto& entry : fs::recursive_directory_iterator(cache)) {
    if (!entry.is_regular_file()) continue;
    std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(entry.file_size() / 2));
    file.put('\x5A');
  }
  ProcessResult third = RunTool({"build", game.source, game.game, "--cache", cache, "--jobs", "1"});
  ASSERT_EQ(third.exitCode, 0) << third.err;
  if (repeats == 0) EXPECT_EQ(third.out.find("from the build cache"), std::string::npos) << third.out;
  else EXPECT_NE(third.out.find("(" + std::to_string(repeats) + " pictures packed before"), std::string::npos) << third.out;
  EXPECT_EQ(platform::ReadWholeFile(game.game + "/tv_gra.tva"), archive);
}

}  // namespace
}  // namespace tova::test
