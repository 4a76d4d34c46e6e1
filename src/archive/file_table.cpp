/*
 * Parses archive tables and looks entries up by name. MakeTable validates the header and the
 * table's extent, then fills a shared TableRecords whose pointer rests either on the mapped file
 * (kept alive by the reader) or on an owned copy. Every column of the FileTable reads from those
 * records at a fixed distance back from each record's end. Find builds the open-addressing name
 * index lazily under a once_flag: one untyped index and, for patch archives, one also keyed on
 * entry type. Each entry read reopens the archive by path and checks the entry against the file's
 * current size.
 */
#include "archive/file_table.h"

#include "archive/archive_name.h"
#include "platform/file_writer.h"
#include "platform/files.h"
#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::ReadLe16;

// Length of the name at the start of a record: up to the first NUL, never past the room for it.
size_t RecordNameLength(const uint8_t* record, size_t room) {
  // A name that fills its whole room without a NUL gets length room, so reading never runs into
  // the numbers.
  size_t length = 0;
  while (length < room && record[length] != 0) ++length;
  return length;
}

// Calls fn with each byte of the name upper-cased as UpperName does it (the trail byte of a
// double-byte character is left alone); stops early when fn returns false.
template <typename Fn>
bool ForEachUpperByte(const uint8_t* name, size_t length, Fn fn) {
  for (size_t i = 0; i < length; ++i) {
    uint8_t c = name[i];
    // A lead byte and the byte after it are passed on unchanged as a pair, and i skips past the
    // trail byte, so a trail byte in the a-z range is never upper-cased.
    if (IsSjisLeadByte(c)) {
      if (!fn(c)) return false;
      if (++i < length && !fn(name[i])) return false;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (!fn(c)) return false;
  }
  return true;
}

// FNV-1a over the upper-cased name, the entry type first when the index is typed.
uint64_t NameHash(const uint8_t* name, size_t length, int entryType) {
  // The standard 64-bit FNV offset basis and prime. Mixing the type first means an untyped lookup
  // (entryType -1) and a typed one hash the same name differently.
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](uint8_t c) {
    hash = (hash ^ c) * 1099511628211ull;
    return true;
  };
  if (entryType >= 0) mix(static_cast<uint8_t>(entryType));
  ForEachUpperByte(name, length, mix);
  return hash;
}

// True when record i's name equals the upper-cased name.
bool RecordNameIs(const TableRecords& records, size_t i, std::string_view upper) {
  const uint8_t* record = records.Record(i);
  size_t length = RecordNameLength(record, records.nameRoom);
  if (length != upper.size()) return false;
  size_t k = 0;
  return ForEachUpperByte(record, length, [&](uint8_t c) { return c == static_cast<uint8_t>(upper[k++]); });
}

// Upper-cases record a's raw name and compares it with record b, so names that differ only in
// letter case count as the same.
bool SameName(const TableRecords& records, size_t a, size_t b) {
  const uint8_t* record = records.Record(a);
  std::string upper(reinterpret_cast<const char*>(record), RecordNameLength(record, records.nameRoom));
  return RecordNameIs(records, b, UpperName(upper));
}

// The entry type byte lies 13 bytes before the record's end.
int EntryType(const TableRecords& records, size_t i) { return records.RecordEnd(i)[-13]; }

// One pass over the names: each name goes to its first record (the first record wins).
std::vector<uint32_t> BuildIndex(const TableRecords& records, bool typed) {
  // The capacity is a power of two at least twice the record count, so the mask works as a modulus
  // and every probe chain reaches an empty slot. Examples: 30,000 records get 65,536 slots, and 0
  // records get 16 empty ones.
  size_t capacity = 16;
  while (capacity < 2 * records.count) capacity *= 2;
  std::vector<uint32_t> slots(capacity, 0);
  for (size_t i = 0; i < records.count; ++i) {
    const uint8_t* record = records.Record(i);
    int type = typed ? EntryType(records, i) : -1;
    size_t slot = NameHash(record, RecordNameLength(record, records.nameRoom), type) & (capacity - 1);
    for (;; slot = (slot + 1) & (capacity - 1)) {
      if (slots[slot] == 0) {
        // Slots store index + 1 so that 0 can mean empty.
        slots[slot] = static_cast<uint32_t>(i + 1);
        break;
      }
      size_t other = slots[slot] - 1;
      // A later record with the same name (and the same type, when typed) is dropped, which leaves
      // the earlier record as the one found.
      if ((!typed || EntryType(records, other) == type) && SameName(records, other, i)) break;
    }
  }
  return slots;
}

int Find(const TableRecords& records, std::string_view name, int entryType) {
  // The index is built once, on the first lookup from any thread; the typed index is built only
  // for patch archives.
  std::call_once(records.indexed, [&records] {
    records.slots = BuildIndex(records, false);
    if (records.typed) records.typedSlots = BuildIndex(records, true);
  });
  const std::vector<uint32_t>& slots = entryType >= 0 ? records.typedSlots : records.slots;
  // typedSlots stays empty for non-patch tables, so a typed lookup there finds nothing.
  if (slots.empty()) return -1;
  std::string upper = UpperName(name);
  const size_t mask = slots.size() - 1;
  size_t slot = NameHash(reinterpret_cast<const uint8_t*>(upper.data()), upper.size(), entryType) & mask;
  for (;; slot = (slot + 1) & mask) {
    // Reaching an empty slot ends the probe chain, so the name is absent.
    if (slots[slot] == 0) return -1;
    size_t i = slots[slot] - 1;
    if ((entryType < 0 || EntryType(records, i) == entryType) && RecordNameIs(records, i, upper)) {
      return static_cast<int>(i);
    }
  }
}

// Checks the header and the table's extent; the records are then read where they lie.
std::optional<FileTable> MakeTable(const uint8_t* head, size_t headSize, uint64_t fileSize, ArchiveKind kind,
                                   std::shared_ptr<TableRecords> records) {
  if (headSize < kArchiveHeaderSize || fileSize < kArchiveHeaderSize) return std::nullopt;
  if (!HeaderMatches(head, kind)) return std::nullopt;
  size_t recordSize = ReadLe16(head + 4);
  size_t count = ReadLe16(head + 6);
  size_t numbers = RecordNumbersSize(kind);
  // A table with no records may declare any record size; otherwise each record must at least hold
  // its numbers.
  if (count > 0 && recordSize < numbers) return std::nullopt;
  uint64_t tableEnd = kArchiveHeaderSize + static_cast<uint64_t>(recordSize) * count;
  // The table must fit in both the file and the bytes at hand, since records are read straight
  // from head.
  if (tableEnd > fileSize || tableEnd > headSize) return std::nullopt;

  records->first = head + kArchiveHeaderSize;
  records->recordSize = recordSize;
  records->count = count;
  // For example, a 32-byte record leaves 20 bytes of name room in a script archive (12 bytes of
  // numbers) and 19 bytes in a patch archive (13).
  records->nameRoom = recordSize >= numbers ? recordSize - numbers : 0;
  records->typed = kind == ArchiveKind::Patch;

  FileTable table;
  table.kind = kind;
  table.records = records;
  table.names = NameColumn(records);
  // Counted back from the record's end: length at 8, offset at 4, read-flag base at 12, type byte
  // at 13.
  table.lengths = NumberColumn<uint32_t>(records, 8);
  table.offsets = NumberColumn<uint32_t>(records, 4);
  if (table.HasReadFlagBases()) table.readFlagBases = NumberColumn<int32_t>(records, 12);
  if (table.HasEntryTypes()) table.entryTypes = NumberColumn<uint8_t>(records, 13);
  return table;
}

}  // namespace

std::string NameColumn::operator[](size_t i) const {
  const uint8_t* record = records_->Record(i);
  size_t length = RecordNameLength(record, records_->nameRoom);
  // Each call copies and upper-cases the name again; nothing is cached.
  return UpperName(std::string_view(reinterpret_cast<const char*>(record), length));
}

std::vector<std::string> NameColumn::ToVector() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i]);
  return out;
}

bool HeaderMatches(const uint8_t* header, ArchiveKind kind) {
  // Plain archives pass without any byte check. Patch, picture and JPEG archives check only "TV"
  // and the digit, while script archives also require the letter N.
  if (kind == ArchiveKind::Plain) return true;
  if (header[0] != 'T' || header[1] != 'V') return false;
  switch (kind) {
    case ArchiveKind::Patch: return header[3] == '2';
    case ArchiveKind::Script: return header[2] == 'N' && header[3] == '0';
    case ArchiveKind::Picture: return header[3] == '1';
    case ArchiveKind::Jpeg: return header[3] == '8';
    case ArchiveKind::Plain: break;
  }
  return true;
}

size_t RecordNumbersSize(ArchiveKind kind) { return kind == ArchiveKind::Patch ? 13 : 12; }

std::optional<FileTable> ParseFileTable(const uint8_t* head, size_t headSize, uint64_t fileSize, ArchiveKind kind) {
  if (headSize < kArchiveHeaderSize) return std::nullopt;
  auto records = std::make_shared<TableRecords>();
  // Only the header bytes are read here, since headSize is at least 16. The copy is cut at
  // headSize, so a table longer than head makes MakeTable's check against the copy's size fail.
  uint64_t tableEnd = kArchiveHeaderSize + static_cast<uint64_t>(ReadLe16(head + 4)) * ReadLe16(head + 6);
  records->copy.assign(head, head + std::min<uint64_t>(tableEnd, headSize));
  return MakeTable(records->copy.data(), records->copy.size(), fileSize, kind, records);
}

std::optional<FileTable> ReadFileTable(const std::string& path, ArchiveKind kind) {
  std::shared_ptr<const platform::FileReader> reader = platform::FileReader::Open(path);
  if (!reader) return std::nullopt;
  uint8_t header[kArchiveHeaderSize];
  if (!reader->ReadAt(0, header, sizeof header)) return std::nullopt;
  uint64_t tableEnd = kArchiveHeaderSize + static_cast<uint64_t>(ReadLe16(header + 4)) * ReadLe16(header + 6);
  // The table's extent is checked before mapping or reading it; the header itself is checked
  // later, in MakeTable.
  if (tableEnd > reader->Size()) return std::nullopt;
  auto records = std::make_shared<TableRecords>();
  const uint8_t* head = reader->View(0, tableEnd);
  if (head == nullptr) {  // not mapped: the table is read into memory
    records->copy.resize(tableEnd);
    if (!reader->ReadAt(0, records->copy.data(), tableEnd)) return std::nullopt;
    head = records->copy.data();
  } else {
    // Holding the reader keeps the mapping, and so records->first, valid for as long as any copy
    // of the table lives.
    records->file = reader;
  }
  auto table = MakeTable(head, tableEnd, reader->Size(), kind, records);
  if (table) table->path = path;
  return table;
}

bool ArchiveFileOpens(const std::string& path) { return platform::FileReader::Open(path) != nullptr; }

int FindEntry(const FileTable& table, std::string_view name) {
  // A default FileTable has no records and finds nothing.
  return table.records ? Find(*table.records, name, -1) : -1;
}

int FindEntry(const FileTable& table, std::string_view name, uint8_t entryType) {
  if (!table.HasEntryTypes() || !table.records) return -1;
  return Find(*table.records, name, entryType);
}

bool EntryInside(const FileTable& table, int index, uint64_t fileSize) {
  if (index < 0 || index >= table.Count()) return false;
  uint64_t offset = table.offsets[index];
  uint64_t length = table.lengths[index];
  // Comparing the length with fileSize - offset avoids overflow. For a 100-byte file, offset 90
  // with length 10 is inside, but length 11 is not.
  return offset <= fileSize && length <= fileSize - offset;
}

std::optional<EntryBuffer> ReadEntry(const FileTable& table, int index) {
  if (index < 0 || index >= table.Count()) return std::nullopt;
  auto reader = platform::FileReader::Open(table.path);
  if (!reader || !EntryInside(table, index, reader->Size())) return std::nullopt;
  EntryBuffer entry;
  entry.length = table.lengths[index];
  // The buffer is zero-filled to length + kEntrySlack, but only length bytes are read, so the
  // slack stays zero.
  entry.bytes.assign(entry.length + kEntrySlack, 0);
  if (!reader->ReadAt(table.offsets[index], entry.bytes.data(), entry.length)) return std::nullopt;
  return entry;
}

bool CopyEntryToFile(const FileTable& table, int index, const std::string& destination, size_t chunkBytes) {
  if (index < 0 || index >= table.Count() || chunkBytes == 0) return false;
  auto reader = platform::FileReader::Open(table.path);
  if (!reader || !EntryInside(table, index, reader->Size())) return false;
  auto writer = platform::FileWriter::Create(destination);
  if (!writer) return false;
  uint64_t offset = table.offsets[index];
  uint64_t left = table.lengths[index];
  // The buffer is no larger than the entry. A zero-length entry skips the loop and still creates
  // an empty destination file; a 10 MiB entry copied in 1 MiB chunks takes ten reads.
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(left, chunkBytes)));
  while (left > 0) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
    if (!reader->ReadAt(offset, chunk.data(), n) || !writer->Write(chunk.data(), n)) {
      writer->Abandon();
      return false;
    }
    offset += n;
    left -= n;
  }
  // The copy counts as a success only when closing the destination succeeds.
  return writer->Close();
}

}  // namespace tova
