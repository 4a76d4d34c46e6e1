/*
 * Writes archives in the layout the readers expect. A header holds "TV", a kind letter, a format
 * digit, the record size and the entry count, followed by one fixed-size record per entry and then
 * the files' bytes in entry order. BuildArchiveHead lays out the header and records and checks
 * every limit, returning nothing on the first failure and, when error is given, putting the reason
 * there. BuildArchive checks the files' lengths against the entries and appends the files.
 */
#include "archive/archive_writer.h"

#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::WriteLe16;
using platform::WriteLe32;

// A record size of 0 asks BuildArchiveHead to size the records from the longest name.
ArchiveLayout Layout(ArchiveKind kind, char letter, char digit) { return ArchiveLayout{kind, letter, digit, 0}; }

}  // namespace

// Each kind has its own letter and digit, written into header bytes 2 and 3.
ArchiveLayout ScriptArchiveLayout() { return Layout(ArchiveKind::Script, 'N', '0'); }
ArchiveLayout PictureArchiveLayout() { return Layout(ArchiveKind::Picture, 'G', '1'); }
ArchiveLayout PatchArchiveLayout() { return Layout(ArchiveKind::Patch, 'P', '2'); }
ArchiveLayout JpegArchiveLayout() { return Layout(ArchiveKind::Jpeg, 'J', '8'); }
ArchiveLayout MusicArchiveLayout() { return Layout(ArchiveKind::Plain, 'B', '4'); }
ArchiveLayout OggMusicArchiveLayout() { return Layout(ArchiveKind::Plain, 'O', '5'); }
ArchiveLayout MovieArchiveLayout() { return Layout(ArchiveKind::Plain, 'A', '6'); }

std::optional<std::vector<uint8_t>> BuildArchiveHead(const ArchiveLayout& layout,
                                                     const std::vector<ArchiveEntryInfo>& entries, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The entry count is stored in 16 bits.
  if (entries.size() > 0xFFFF) return fail("more than 65535 files in one archive");
  const size_t numbers = RecordNumbersSize(layout.kind);
  size_t recordSize = layout.recordSize;
  if (recordSize == 0) {
    size_t longest = 0;
    for (const auto& entry : entries) longest = std::max(longest, entry.name.size());
    // Room for the longest name, its NUL and the trailing numbers, rounded up to 4 bytes and never
    // below 32. A 20-byte name with 12 bytes of numbers gives (20 + 1 + 12 + 3) / 4 * 4 = 36.
    recordSize = std::max<size_t>(32, (longest + 1 + numbers + 3) / 4 * 4);
    if (recordSize > 0xFFFF) return fail("a name is too long for any record");
  }
  // A fixed record size must still leave at least one byte, for the NUL, before the numbers.
  if (recordSize < numbers + 1) return fail("record size " + std::to_string(recordSize) + " is too small");

  // The first file starts right after the last record, so offsets begin at head.
  const size_t head = kArchiveHeaderSize + recordSize * entries.size();
  std::vector<uint8_t> out(head, 0);
  out[0] = 'T';
  out[1] = 'V';
  out[2] = static_cast<uint8_t>(layout.kindLetter);
  out[3] = static_cast<uint8_t>(layout.formatDigit);
  WriteLe16(&out[4], static_cast<uint32_t>(recordSize));
  WriteLe16(&out[6], static_cast<uint32_t>(entries.size()));

  uint64_t offset = head;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntryInfo& entry = entries[i];
    if (entry.name.empty()) return fail("file " + std::to_string(i + 1) + " has an empty name");
    if (entry.name.find('\0') != std::string::npos) return fail("a name holds a NUL byte");
    // The name and its NUL must fit before the numbers. The buffer starts zeroed, so the NUL is
    // already in place after the copy.
    if (entry.name.size() + 1 > recordSize - numbers) {
      return fail("name of " + std::to_string(entry.name.size()) + " bytes does not fit a record of " +
                  std::to_string(recordSize) + " bytes (room for " + std::to_string(recordSize - numbers - 1) + ")");
    }
    // Lengths and start offsets are stored in 32 bits.
    if (entry.length > 0xFFFFFFFFu || offset > 0xFFFFFFFFu) return fail("the archive would pass 4 GiB");
    uint8_t* record = &out[kArchiveHeaderSize + i * recordSize];
    uint8_t* end = record + recordSize;
    std::copy(entry.name.begin(), entry.name.end(), record);
    // The numbers sit at the record's end: patch records carry a type byte 13 bytes from the end,
    // and patch and script records a read-flag base at 12. Every record has its length at 8 and
    // its offset at 4.
    if (layout.kind == ArchiveKind::Patch) end[-13] = entry.entryType;
    if (layout.kind == ArchiveKind::Patch || layout.kind == ArchiveKind::Script) {
      WriteLe32(end - 12, static_cast<uint32_t>(entry.readFlagBase));
    }
    WriteLe32(end - 8, static_cast<uint32_t>(entry.length));
    WriteLe32(end - 4, static_cast<uint32_t>(offset));
    offset += entry.length;
  }
  return out;
}

std::optional<std::vector<uint8_t>> BuildArchive(const ArchiveLayout& layout, const std::vector<ArchiveEntryInfo>& entries,
                                                 const std::vector<std::vector<uint8_t>>& files, std::string* error) {
  // The counts must agree before the head is built, since entries and files are paired by index.
  if (files.size() != entries.size()) {
    if (error) *error = "entries and files differ in number";
    return std::nullopt;
  }
  auto out = BuildArchiveHead(layout, entries, error);
  if (!out) return std::nullopt;
  for (size_t i = 0; i < files.size(); ++i) {
    // Each file must match its recorded length, or the offsets already written would not point at
    // the files.
    if (files[i].size() != entries[i].length) {
      if (error) *error = "file " + std::to_string(i + 1) + " differs from its recorded length";
      return std::nullopt;
    }
    out->insert(out->end(), files[i].begin(), files[i].end());
  }
  return out;
}

}  // namespace tova
