// Music in the engine's own audio format lies in "tv_bgm.tva" as entries "M01", "M02", ...; the
// audio subsystem reads the entry itself from the archive.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tova {

struct ArchiveSet;

struct MusicEntry {
  std::string path;  // the archive file
  int index = -1;    // the entry in its table
  uint32_t offset = 0;
  uint32_t length = 0;
};

// "M" and the number in at least two digits ("M03", "M12", "M100").
std::string MusicEntryName(int number);

// The entry of music number n in "tv_bgm.tva"; empty when that archive or the entry is absent.
std::optional<MusicEntry> FindMusicEntry(const ArchiveSet& set, int number);

}  // namespace tova
