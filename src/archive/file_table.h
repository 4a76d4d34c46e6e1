// One archive file: a 16-byte header, a table of fixed-size records (one per stored file) and
// the stored files' bytes. The table is read into memory once; each later read opens the file
// again by path.
//
// Header (little-endian): "TV", a kind letter, a format digit, the record size E (16-bit), the
// record count N (16-bit), 8 free bytes. Record of E bytes: the NUL-terminated name first; at
// E - 13 the entry type (patch archives only); at E - 12 the signed read-flag base (script and
// patch archives); at E - 8 the stored length; at E - 4 the offset from the start of the file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tova {

// The archive kinds of the set, by what their header check and records hold.
enum class ArchiveKind : uint8_t {
  Patch,    // "TV?2": names, read-flag bases and entry types
  Script,   // "TVN0": names and read-flag bases
  Picture,  // "TV?1"
  Jpeg,     // "TV?8"
  Plain,    // music, Ogg music, movies: header not checked
};

// Entry types of patch archives.
constexpr uint8_t kEntryScript = 0;
constexpr uint8_t kEntryPicture = 1;
constexpr uint8_t kEntryVoice = 2;

constexpr size_t kArchiveHeaderSize = 16;
// Zero bytes after an entry read into memory, for decoders that run a little past the end.
constexpr size_t kEntrySlack = 256;

struct FileTable {
  std::string path;
  ArchiveKind kind = ArchiveKind::Plain;
  std::vector<std::string> names;      // upper-cased, table order
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> lengths;
  std::vector<int32_t> readFlagBases;  // script and patch archives only
  std::vector<uint8_t> entryTypes;     // patch archives only
  std::unordered_map<std::string, int> firstIndex;  // name -> first record of that name
  // Patch archives: entry type followed by the name -> first record of that name and type.
  std::unordered_map<std::string, int> firstTypedIndex;

  int Count() const { return static_cast<int>(names.size()); }
  bool HasReadFlagBases() const { return kind == ArchiveKind::Script || kind == ArchiveKind::Patch; }
  bool HasEntryTypes() const { return kind == ArchiveKind::Patch; }
};

// True when the header passes the check of its kind.
bool HeaderMatches(const uint8_t* header, ArchiveKind kind);

// Bytes of a record before the numbers at its end: room for the name (and the patch type byte).
size_t RecordNumbersSize(ArchiveKind kind);

// Parses the table at the start of an archive. `head` holds headSize bytes from the start of
// the file, whose whole size is fileSize. Empty when the header fails its check, the records
// are too small for their numbers, or the table runs past the end of the file.
std::optional<FileTable> ParseFileTable(const uint8_t* head, size_t headSize, uint64_t fileSize, ArchiveKind kind);

// Opens an archive and reads its table. Empty when the file is missing or malformed.
std::optional<FileTable> ReadFileTable(const std::string& path, ArchiveKind kind);

// True when the file at path exists and can be opened for reading.
bool ArchiveFileOpens(const std::string& path);

// Index of the first record with the name (compared upper-cased), or -1.
int FindEntry(const FileTable& table, std::string_view name);
// In a patch archive: index of the first record with the name and the entry type, or -1. A patch
// may hold a script and a picture of the same name; each is found by its own type.
int FindEntry(const FileTable& table, std::string_view name, uint8_t entryType);

// True when the entry lies wholly inside a file of fileSize bytes.
bool EntryInside(const FileTable& table, int index, uint64_t fileSize);

// An entry read into memory: `length` stored bytes followed by kEntrySlack zero bytes.
struct EntryBuffer {
  std::vector<uint8_t> bytes;
  size_t length = 0;
};

// Reads an entry. Empty when the index is out of range, the file cannot be opened, or the
// entry runs past the end of the file.
std::optional<EntryBuffer> ReadEntry(const FileTable& table, int index);

// Copies an entry into a new file at destination (replacing it) through one buffer of at most
// chunkBytes. False when the entry cannot be read or the file cannot be written; a partly
// written file is removed.
bool CopyEntryToFile(const FileTable& table, int index, const std::string& destination, size_t chunkBytes);

}  // namespace tova
