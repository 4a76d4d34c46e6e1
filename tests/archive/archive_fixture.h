// Writing small archives into a test folder.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "support/frame_check.h"

namespace tova::test {

// One entry for a test archive: its name and contents, plus the read-flag base and entry type
// written into its record. Both numbers default to zero, which is what plain script and picture
// entries use.
struct FixtureEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  int32_t readFlagBase = 0;
  uint8_t entryType = 0;
};

// Builds the two parallel lists BuildArchive takes, one info and one content vector per entry, in
// the given order. On failure it records a non-fatal failure carrying BuildArchive's error text
// and returns an empty vector, so the test keeps running.
inline std::vector<uint8_t> ArchiveBytes(const ArchiveLayout& layout, const std::vector<FixtureEntry>& entries) {
  std::vector<ArchiveEntryInfo> infos;
  std::vector<std::vector<uint8_t>> files;
  for (const FixtureEntry& e : entries) {
    infos.push_back({e.name, e.bytes.size(), e.readFlagBase, e.entryType});
    files.push_back(e.bytes);
  }
  std::string error;
  auto bytes = BuildArchive(layout, infos, files, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes ? *bytes : std::vector<uint8_t>{};
}

// A failed write ends only this helper, not the calling test.
inline void WriteArchive(const std::string& path, const ArchiveLayout& layout, const std::vector<FixtureEntry>& entries) {
  ASSERT_TRUE(WriteBytes(path, ArchiveBytes(layout, entries))) << path;
}

// Each character becomes one byte, and no terminating zero is added.
inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace tova::test
