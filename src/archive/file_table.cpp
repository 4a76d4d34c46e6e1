#include "archive/file_table.h"

#include "archive/archive_name.h"
#include "platform/file_writer.h"
#include "platform/files.h"
#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::ReadLe16;
using platform::ReadLe32;

// The name at the start of a record: up to the first NUL, never past the room for it.
std::string RecordName(const uint8_t* record, size_t room) {
  size_t length = 0;
  while (length < room && record[length] != 0) ++length;
  return UpperName(std::string_view(reinterpret_cast<const char*>(record), length));
}

}  // namespace

bool HeaderMatches(const uint8_t* header, ArchiveKind kind) {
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
  if (headSize < kArchiveHeaderSize || fileSize < kArchiveHeaderSize) return std::nullopt;
  if (!HeaderMatches(head, kind)) return std::nullopt;
  size_t recordSize = ReadLe16(head + 4);
  size_t count = ReadLe16(head + 6);
  size_t numbers = RecordNumbersSize(kind);
  if (count > 0 && recordSize < numbers) return std::nullopt;
  uint64_t tableEnd = kArchiveHeaderSize + static_cast<uint64_t>(recordSize) * count;
  if (tableEnd > fileSize || tableEnd > headSize) return std::nullopt;

  FileTable table;
  table.kind = kind;
  table.names.reserve(count);
  table.offsets.reserve(count);
  table.lengths.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = head + kArchiveHeaderSize + i * recordSize;
    const uint8_t* end = record + recordSize;
    table.names.push_back(RecordName(record, recordSize - numbers));
    table.lengths.push_back(ReadLe32(end - 8));
    table.offsets.push_back(ReadLe32(end - 4));
    if (table.HasReadFlagBases()) table.readFlagBases.push_back(static_cast<int32_t>(ReadLe32(end - 12)));
    table.firstIndex.emplace(table.names.back(), static_cast<int>(i));  // the first record wins
    if (table.HasEntryTypes()) {
      table.entryTypes.push_back(end[-13]);
      table.firstTypedIndex.emplace(static_cast<char>(end[-13]) + table.names.back(), static_cast<int>(i));
    }
  }
  return table;
}

std::optional<FileTable> ReadFileTable(const std::string& path, ArchiveKind kind) {
  auto reader = platform::FileReader::Open(path);
  if (!reader) return std::nullopt;
  uint8_t header[kArchiveHeaderSize];
  if (!reader->ReadAt(0, header, sizeof header)) return std::nullopt;
  uint64_t tableEnd = kArchiveHeaderSize + static_cast<uint64_t>(ReadLe16(header + 4)) * ReadLe16(header + 6);
  if (tableEnd > reader->Size()) return std::nullopt;
  std::vector<uint8_t> head(tableEnd);
  if (!reader->ReadAt(0, head.data(), head.size())) return std::nullopt;
  auto table = ParseFileTable(head.data(), head.size(), reader->Size(), kind);
  if (table) table->path = path;
  return table;
}

bool ArchiveFileOpens(const std::string& path) { return platform::FileReader::Open(path) != nullptr; }

int FindEntry(const FileTable& table, std::string_view name) {
  auto found = table.firstIndex.find(UpperName(name));
  return found == table.firstIndex.end() ? -1 : found->second;
}

int FindEntry(const FileTable& table, std::string_view name, uint8_t entryType) {
  if (!table.HasEntryTypes()) return -1;
  auto found = table.firstTypedIndex.find(static_cast<char>(entryType) + UpperName(name));
  return found == table.firstTypedIndex.end() ? -1 : found->second;
}

bool EntryInside(const FileTable& table, int index, uint64_t fileSize) {
  if (index < 0 || index >= table.Count()) return false;
  uint64_t offset = table.offsets[index];
  uint64_t length = table.lengths[index];
  return offset <= fileSize && length <= fileSize - offset;
}

std::optional<EntryBuffer> ReadEntry(const FileTable& table, int index) {
  if (index < 0 || index >= table.Count()) return std::nullopt;
  auto reader = platform::FileReader::Open(table.path);
  if (!reader || !EntryInside(table, index, reader->Size())) return std::nullopt;
  EntryBuffer entry;
  entry.length = table.lengths[index];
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
  return writer->Close();
}

}  // namespace tova
