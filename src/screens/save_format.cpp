/*
 * Encodes and decodes the bytes of save files: the fixed-size global file, the slot header block,
 * the slot label and the variable blocks. The global file merges flags by OR, stores 100 config
 * words and a checksum over its first kChecksumOffset bytes. The header block is NUL-terminated
 * strings after a 16-bit backlog count, written and parsed in the same fixed order. All numbers
 * are little-endian through the platform helpers, so WriteVariableBlocks and ReadVariableBlocks
 * must walk the same order with the same widths.
 */
#include "screens/save_format.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/little_endian.h"

namespace tova {

namespace {

using platform::ReadLe16;
using platform::ReadLe32;
using platform::WriteLe16;
using platform::WriteLe32;

// Each entry is n put through eight shift-and-xor steps; it is built at compile time so
// SaveChecksum needs one lookup per byte.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// PackBits writes N / 8 bytes, while the block writers step the pointer by these counts, so they
// have to equal the packed sizes of the bitsets or every later block shifts.
constexpr size_t kEBytes = 125;
constexpr size_t kFBytes = 1250;

// Bit n goes to byte n / 8 at position n % 8, lowest first: bits 0 and 9 set give bytes 0x01 and
// 0x02.
template <size_t N>
void PackBits(const std::bitset<N>& bits, uint8_t* out) {
  for (size_t byte = 0; byte < N / 8; ++byte) {
    uint8_t value = 0;
    for (size_t bit = 0; bit < 8; ++bit) value |= static_cast<uint8_t>(bits[byte * 8 + bit] ? 1u << bit : 0u);
    out[byte] = value;
  }
}

// With orIn, bits already set stay set (the global file adds to what is loaded); without it, each
// bit is replaced.
template <size_t N>
void UnpackBits(const uint8_t* in, std::bitset<N>& bits, bool orIn) {
  for (size_t n = 0; n < N; ++n) {
    const bool set = ((in[n / 8] >> (n % 8)) & 1) != 0;
    bits[n] = orIn ? (bits[n] || set) : set;
  }
}

// A null source leaves the target as it is; ReadGlobalFile passes size 0 when its target is null,
// so nothing is written through a null pointer either.
void OrInto(uint8_t* target, const uint8_t* source, size_t size) {
  if (source == nullptr) return;
  for (size_t i = 0; i < size; ++i) target[i] |= source[i];
}

// Appends NUL-terminated strings to the header block, never past its end.
class HeaderWriter {
 public:
  // Writing starts at offset 2 because the first two bytes hold the backlog count, written last.
  explicit HeaderWriter(SaveBytes& block) : block_(block) {}
  size_t offset() const { return offset_; }
  void Put(const std::string& text) {
    // One byte is always kept for the terminator. At offset kSlotHeaderSize - 1 the room is 0, so
    // only a NUL is written and the offset reaches the end; later calls write nothing.
    const size_t room = kSlotHeaderSize - 1 - std::min(offset_, kSlotHeaderSize - 1);
    const size_t length = std::min(text.size(), room);
    std::copy_n(text.begin(), length, block_.begin() + static_cast<std::ptrdiff_t>(offset_));
    offset_ += length;
    if (offset_ < kSlotHeaderSize) block_[offset_++] = 0;
  }
  // Length a string takes, with its terminator.
  static size_t Size(const std::string& text) { return text.size() + 1; }

 private:
  SaveBytes& block_;
  size_t offset_ = 2;
};

// Reads NUL-terminated strings from the header block.
class HeaderReader {
 public:
  HeaderReader(const uint8_t* block, size_t size) : block_(block), size_(size) {}
  size_t offset() const { return offset_; }
  // Fails when no NUL comes before the end of the block, so a string cut off by the size limit
  // ends the parse.
  bool Get(std::string& out) {
    if (offset_ >= size_) return false;
    const uint8_t* start = block_ + offset_;
    const uint8_t* end = std::find(start, block_ + size_, 0);
    if (end == block_ + size_) return false;
    out.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
    offset_ += static_cast<size_t>(end - start) + 1;
    return true;
  }

 private:
  const uint8_t* block_;
  size_t size_;
  size_t offset_ = 2;
};

}  // namespace

// Byte-at-a-time table checksum starting from zero; the result depends on byte order and content
// only.
uint32_t SaveChecksum(const uint8_t* data, size_t size) {
  uint32_t c = 0;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 255] ^ (c >> 8);
  return c;
}

// A short file is zero-filled to kGlobalFileSize. Flags and e are ORed in, so a set flag is never
// cleared, while the config words are overwritten. The checksum is taken before the b range is
// copied.
void MergeGlobalFile(SaveBytes& file, const GlobalFlags& flags, const Variables& vars) {
  file.resize(kGlobalFileSize, 0);
  uint8_t* bytes = file.data();
  OrInto(bytes + kReadFlagsOffset, flags.readFlags, kReadFlagsSize);
  OrInto(bytes + kViewerFlagsOffset, flags.viewerFlags, kViewerFlagsSize);
  OrInto(bytes + kExtraFlagsOffset, flags.extraFlags, kExtraFlagsSize);
  uint8_t e[kEBytes];
  PackBits(vars.e, e);
  OrInto(bytes + kGlobalEOffset, e, kEBytes);
  for (int i = 0; i < 100; ++i) WriteLe32(bytes + kGlobalConfigOffset + 4 * i, static_cast<uint32_t>(vars.g[i]));
  WriteLe32(bytes + kChecksumOffset, SaveChecksum(bytes, kChecksumOffset));
  std::copy_n(vars.b + kGlobalBytesFirst, kGlobalBytesSize, bytes + kGlobalBytesOffset);
}

// Both the size and the stored checksum must match; the size test comes first so the checksum read
// stays inside the file.
bool GlobalFileValid(const SaveBytes& file) {
  return file.size() == kGlobalFileSize &&
         ReadLe32(file.data() + kChecksumOffset) == SaveChecksum(file.data(), kChecksumOffset);
}

// Reads at fixed offsets without checking the size, so it expects a file of kGlobalFileSize bytes.
void ReadGlobalFile(const SaveBytes& file, const GlobalFlagsOut& flags, Variables& vars) {
  const uint8_t* bytes = file.data();
  OrInto(flags.readFlags, bytes + kReadFlagsOffset, flags.readFlags ? kReadFlagsSize : 0);
  OrInto(flags.viewerFlags, bytes + kViewerFlagsOffset, flags.viewerFlags ? kViewerFlagsSize : 0);
  OrInto(flags.extraFlags, bytes + kExtraFlagsOffset, flags.extraFlags ? kExtraFlagsSize : 0);
  UnpackBits(bytes + kGlobalEOffset, vars.e, true);
  for (int i = 0; i < 100; ++i) vars.g[i] = static_cast<int32_t>(ReadLe32(bytes + kGlobalConfigOffset + 4 * i));
  std::copy_n(bytes + kGlobalBytesOffset, kGlobalBytesSize, vars.b + kGlobalBytesFirst);
}

std::optional<SaveBytes> BuildSlotHeader(const SlotHeader& h) {
  // The message is the one string that may be long: it is cut so every string fits.
  size_t others = 2 + HeaderWriter::Size(h.label) + HeaderWriter::Size(h.script) + HeaderWriter::Size(h.background) +
                  HeaderWriter::Size(h.secondLayer) + HeaderWriter::Size(h.fullImage) + HeaderWriter::Size(h.speaker) +
                  HeaderWriter::Size(h.lastVoice) + HeaderWriter::Size(h.thumbnailName) + HeaderWriter::Size(h.loopEffect) +
                  HeaderWriter::Size(h.scroll) + HeaderWriter::Size(h.windowStyle) + HeaderWriter::Size(h.pendingSpeaker) +
                  HeaderWriter::Size(h.pendingVoices) + 1;
  // others counts the two count bytes, every string but the message with its terminator, and one
  // byte for the message's terminator. Example: others of kSlotHeaderSize - 10 leaves the message
  // at most 10 characters, filling the block exactly.
  for (const std::string& s : h.callers) others += HeaderWriter::Size(s);
  for (const std::string& s : h.sprites) others += HeaderWriter::Size(s);
  for (const std::string& s : h.strings) others += HeaderWriter::Size(s);
  for (const std::string& s : h.objects) others += HeaderWriter::Size(s);
  if (others > kSlotHeaderSize) return std::nullopt;
  const std::string message = h.message.substr(0, kSlotHeaderSize - others);
  SaveBytes block(kSlotHeaderSize, 0);
  HeaderWriter w(block);
  w.Put(h.label);
  w.Put(h.script);
  for (const std::string& name : h.callers) w.Put(name);
  w.Put(h.background);
  w.Put(h.secondLayer);
  w.Put(h.fullImage);
  for (const std::string& name : h.sprites) w.Put(name);
  w.Put(h.speaker);
  w.Put(h.lastVoice);
  w.Put(h.thumbnailName);
  w.Put(message);
  for (const std::string& text : h.strings) w.Put(text);
  w.Put(h.loopEffect);
  for (const std::string& name : h.objects) w.Put(name);
  w.Put(h.scroll);
  w.Put(h.windowStyle);
  w.Put(h.pendingSpeaker);
  w.Put(h.pendingVoices);
  // A backlog entry goes in only whole, with all four strings fitting before the last byte; the
  // count stops at INT16_MAX so it fits the signed 16-bit field.
  int16_t count = 0;
  for (const BacklogRecord& entry : h.backlog) {
    const size_t size = HeaderWriter::Size(entry.sprites) + HeaderWriter::Size(entry.scene) +
                        HeaderWriter::Size(entry.voices) + HeaderWriter::Size(entry.text);
    if (w.offset() + size > kSlotHeaderSize - 1 || count == INT16_MAX) break;
    w.Put(entry.sprites);
    w.Put(entry.scene);
    w.Put(entry.voices);
    w.Put(entry.text);
    ++count;
  }
  WriteLe16(block.data(), static_cast<uint16_t>(count));
  return block;
}

// Lists are filled in place, so their lengths come from a default SlotHeader, and every string is
// read in the order BuildSlotHeader writes it. Any missing required string refuses the whole
// header.
std::optional<SlotHeader> ParseSlotHeader(const uint8_t* block, size_t size) {
  if (size < 2) return std::nullopt;
  size = std::min(size, kSlotHeaderSize);
  SlotHeader h;
  HeaderReader r(block, size);
  bool ok = r.Get(h.label) && r.Get(h.script);
  for (std::string& name : h.callers) ok = ok && r.Get(name);
  ok = ok && r.Get(h.background) && r.Get(h.secondLayer) && r.Get(h.fullImage);
  for (std::string& name : h.sprites) ok = ok && r.Get(name);
  ok = ok && r.Get(h.speaker) && r.Get(h.lastVoice) && r.Get(h.thumbnailName) && r.Get(h.message);
  for (std::string& text : h.strings) ok = ok && r.Get(text);
  ok = ok && r.Get(h.loopEffect);
  for (std::string& name : h.objects) ok = ok && r.Get(name);
  ok = ok && r.Get(h.scroll) && r.Get(h.windowStyle) && r.Get(h.pendingSpeaker) && r.Get(h.pendingVoices);
  if (!ok) return std::nullopt;
  // A negative count reads no entries; a backlog entry cut short ends the list but keeps the
  // header.
  const int count = static_cast<int16_t>(ReadLe16(block));
  for (int i = 0; i < count && r.offset() <= kSlotHeaderSize - 1; ++i) {
    BacklogRecord entry;
    if (!(r.Get(entry.sprites) && r.Get(entry.scene) && r.Get(entry.voices) && r.Get(entry.text))) break;
    h.backlog.push_back(std::move(entry));
  }
  return h;
}

// Year 1, month 2, day 3, 4:05:06 gives "1/02/03 04:05:06\n" followed by the title; a title of "0"
// adds nothing.
std::string SlotLabel(int year, int month, int day, int hour, int minute, int second, const std::string& title) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d\n", year, month, day, hour, minute, second);
  return std::string(stamp) + (title == "0" ? std::string() : title);
}

// Layout: v at 2 bytes each, 30000 bytes of b, f packed into kFBytes, then d, r, l and s at 4
// bytes each; out needs room for all of it.
void WriteVariableBlocks(const Variables& vars, uint8_t* out) {
  uint8_t* p = out;
  for (int16_t value : vars.v) WriteLe16(p, static_cast<uint16_t>(value)), p += 2;
  p = std::copy_n(vars.b, 30000, p);
  PackBits(vars.f, p);
  p += kFBytes;
  for (int32_t value : vars.d) WriteLe32(p, static_cast<uint32_t>(value)), p += 4;
  for (int32_t value : vars.r) WriteLe32(p, static_cast<uint32_t>(value)), p += 4;
  // The element type of l is not int32_t, so each value is narrowed through int32_t to take
  // exactly 4 bytes.
  for (auto value : vars.l) WriteLe32(p, static_cast<uint32_t>(static_cast<int32_t>(value))), p += 4;
  for (int32_t value : vars.s) WriteLe32(p, static_cast<uint32_t>(value)), p += 4;
}

void ReadVariableBlocks(const uint8_t* in, Variables& vars) {
  const uint8_t* p = in;
  for (int16_t& value : vars.v) value = static_cast<int16_t>(ReadLe16(p)), p += 2;
  std::copy_n(p, 30000, vars.b);
  p += 30000;
  UnpackBits(p, vars.f, false);
  p += kFBytes;
  for (int32_t& value : vars.d) value = static_cast<int32_t>(ReadLe32(p)), p += 4;
  for (int32_t& value : vars.r) value = static_cast<int32_t>(ReadLe32(p)), p += 4;
  // Mirrors the writer: the 4-byte value is read as int32_t and converted back to the element type
  // of l.
  for (auto& value : vars.l) value = static_cast<std::remove_reference_t<decltype(value)>>(static_cast<int32_t>(ReadLe32(p))), p += 4;
  for (int32_t& value : vars.s) value = static_cast<int32_t>(ReadLe32(p)), p += 4;
}

}  // namespace tova
