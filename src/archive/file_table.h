// One archive file: a 16-byte header, a table of fixed-size records (one per stored file) and
// the stored files' bytes. Opening an archive maps it and checks the header; the records are read
// where they lie, each when it is asked for, so opening costs the same for 30,000 entries as for
// ten. The index of names is built the first time a name is looked up. Each read of an entry
// opens the file again by path.
//
// Header (little-endian): "TV", a kind letter, a format digit, the record size E (16-bit), the
// record count N (16-bit), 8 free bytes. Record of E bytes: the NUL-terminated name first; at
// E - 13 the entry type (patch archives only); at E - 12 the signed read-flag base (script and
// patch archives); at E - 8 the stored length; at E - 4 the offset from the start of the file.
// An archive thus holds at most 65,535 entries and 4 GiB.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

namespace platform {
class FileReader;
}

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

// The records of an open table where they lie (in the mapped archive, or in a copy of the table
// when the file could not be mapped), shared by every copy of the table, with the name index.
struct TableRecords {
  std::shared_ptr<const platform::FileReader> file;  // keeps the mapping alive
  std::vector<uint8_t> copy;
  const uint8_t* first = nullptr;  // the first record
  size_t recordSize = 0;
  size_t count = 0;
  size_t nameRoom = 0;  // bytes of a record before its numbers
  bool typed = false;   // patch archives: each record carries an entry type

  // Open addressing over the upper-cased names: record index + 1, 0 for an empty slot. Built once,
  // on the first look-up; `typedSlots` keys on the entry type as well.
  mutable std::once_flag indexed;
  mutable std::vector<uint32_t> slots;
  mutable std::vector<uint32_t> typedSlots;

  const uint8_t* Record(size_t i) const { return first + i * recordSize; }
  const uint8_t* RecordEnd(size_t i) const { return Record(i) + recordSize; }
};

// A column of the table: entry i's name (upper-cased) or number, read from its record.
class NameColumn {
 public:
  NameColumn() = default;
  explicit NameColumn(std::shared_ptr<const TableRecords> records) : records_(std::move(records)) {}
  std::string operator[](size_t i) const;
  size_t size() const { return records_ ? records_->count : 0; }
  std::vector<std::string> ToVector() const;

 private:
  std::shared_ptr<const TableRecords> records_;
};

template <typename T>
class NumberColumn {
 public:
  NumberColumn() = default;
  // fromEnd: where the number lies, counted back from the end of the record; a 32-bit number
  // unless T is a byte.
  NumberColumn(std::shared_ptr<const TableRecords> records, int fromEnd)
      : records_(std::move(records)), fromEnd_(fromEnd) {}
  T operator[](size_t i) const {
    const uint8_t* p = records_->RecordEnd(i) - fromEnd_;
    if constexpr (sizeof(T) == 1) {
      return static_cast<T>(p[0]);
    } else {
      return static_cast<T>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
  }
  size_t size() const { return records_ ? records_->count : 0; }
  std::vector<T> ToVector() const {
    std::vector<T> out;
    for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i]);
    return out;
  }

 private:
  std::shared_ptr<const TableRecords> records_;
  int fromEnd_ = 0;
};

struct FileTable {
  std::string path;
  ArchiveKind kind = ArchiveKind::Plain;
  NameColumn names;                     // upper-cased, table order
  NumberColumn<uint32_t> offsets;
  NumberColumn<uint32_t> lengths;
  NumberColumn<int32_t> readFlagBases;  // script and patch archives only (empty otherwise)
  NumberColumn<uint8_t> entryTypes;     // patch archives only (empty otherwise)
  std::shared_ptr<const TableRecords> records;

  int Count() const { return static_cast<int>(names.size()); }
  bool HasReadFlagBases() const { return kind == ArchiveKind::Script || kind == ArchiveKind::Patch; }
  bool HasEntryTypes() const { return kind == ArchiveKind::Patch; }
};

// True when the header passes the check of its kind.
bool HeaderMatches(const uint8_t* header, ArchiveKind kind);

// Bytes of a record before the numbers at its end: room for the name (and the patch type byte).
size_t RecordNumbersSize(ArchiveKind kind);

// Parses the table at the start of an archive. `head` holds headSize bytes from the start of
// the file, whose whole size is fileSize; the table's bytes are copied. Empty when the header
// fails its check, the records are too small for their numbers, or the table runs past the end
// of the file.
std::optional<FileTable> ParseFileTable(const uint8_t* head, size_t headSize, uint64_t fileSize, ArchiveKind kind);

// Opens an archive and its table, which is read from the mapped file as it is used. Empty when
// the file is missing or malformed.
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
