// Writing archives, for the author's packer and for tests: the 16-byte header and the table of
// fixed-size records, with the stored files following in table order.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/file_table.h"

namespace tova {

// What one record describes. The name is stored as given (the packer upper-cases it first).
struct ArchiveEntryInfo {
  std::string name;  // Shift-JIS
  uint64_t length = 0;
  int32_t readFlagBase = 0;  // script and patch archives
  uint8_t entryType = 0;     // patch archives
};

struct ArchiveLayout {
  ArchiveKind kind = ArchiveKind::Plain;  // which numbers the records carry
  char kindLetter = 'A';                  // header byte 2
  char formatDigit = '9';                 // header byte 3
  uint16_t recordSize = 0;                // 0 = the smallest multiple of 4 that fits every name, at least 32
};

// The header letters the packer writes for each archive kind: scripts "TVN0", pictures "TVG1",
// patches "TVP2", JPEG pictures "TVJ8"; music "TVB4", Ogg music "TVO5" and movies "TVA6" carry
// letters the engine does not check.
ArchiveLayout ScriptArchiveLayout();
ArchiveLayout PictureArchiveLayout();
ArchiveLayout PatchArchiveLayout();
ArchiveLayout JpegArchiveLayout();
ArchiveLayout MusicArchiveLayout();
ArchiveLayout OggMusicArchiveLayout();
ArchiveLayout MovieArchiveLayout();

// The header and table for entries whose bytes follow the table in order. Empty, with the
// reason in *error, when a name does not fit its record (with its terminating NUL), a name is
// empty, there are more than 65535 entries, or an offset would pass 4 GiB.
std::optional<std::vector<uint8_t>> BuildArchiveHead(const ArchiveLayout& layout,
                                                     const std::vector<ArchiveEntryInfo>& entries, std::string* error);

// A whole archive in memory: the head followed by the files (files[i] belongs to entries[i]).
std::optional<std::vector<uint8_t>> BuildArchive(const ArchiveLayout& layout, const std::vector<ArchiveEntryInfo>& entries,
                                                 const std::vector<std::vector<uint8_t>>& files, std::string* error);

}  // namespace tova
