/*
 * Writes a CompiledScript as the file layout described in compiled_script.h and parses such a file
 * back. WriteCompiledFile builds the body first so that the header's first field can hold its
 * length. ReadCompiledFile checks the header counts against the real size before copying anything,
 * then walks the label offsets, strings and label names in order, and refuses the file unless that
 * walk ends exactly at the last byte.
 */
#include "script/compiled_script.h"

#include <cstring>

namespace tova {

namespace {

// Low byte first, e.g. 0x1234 is written as 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  // Low half, then high half, so all four bytes come out little-endian.
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// Reads one zero-terminated text at pos; false when no terminator lies before end.
bool TakeText(const uint8_t* data, size_t end, size_t& pos, std::string& out) {
  // The search stops at end, so a text never reads past the buffer.
  const void* zero = std::memchr(data + pos, 0, end - pos);
  if (zero == nullptr) return false;
  size_t length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - (data + pos));
  out.assign(reinterpret_cast<const char*>(data + pos), length);
  // The position moves past the terminator as well.
  pos += length + 1;
  return true;
}

}  // namespace

std::vector<uint8_t> WriteCompiledFile(const CompiledScript& script) {
  std::vector<uint8_t> body;
  body.insert(body.end(), script.code.begin(), script.code.end());
  for (uint16_t offset : script.labelOffsets) PutU16(body, offset);
  for (const std::string& text : script.strings) PutText(body, text);
  for (const std::string& name : script.labelNames) PutText(body, name);

  std::vector<uint8_t> out;
  out.reserve(kCompiledHeaderSize + body.size());
  PutU32(out, static_cast<uint32_t>(body.size()));
  PutU32(out, static_cast<uint32_t>(script.code.size()));
  PutU16(out, static_cast<uint32_t>(script.strings.size()));
  PutU16(out, static_cast<uint32_t>(script.labelNames.size()));
  PutU16(out, static_cast<uint32_t>(script.sourceLines));
  // The two zero bytes that close the 16-byte header.
  PutU16(out, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<CompiledScript> ReadCompiledFile(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kCompiledHeaderSize) return std::nullopt;
  uint64_t total = ReadU32(data);
  uint64_t codeLength = ReadU32(data + 4);
  size_t stringCount = ReadU16(data + 8);
  size_t labelCount = ReadU16(data + 10);
  // size is at least the header size here, so the subtraction cannot wrap.
  if (total != size - kCompiledHeaderSize) return std::nullopt;
  if (codeLength > 0xFFFF || labelCount > kMaxLabels) return std::nullopt;
  // Both values are bounded above, so the sum cannot overflow; the strings and names are checked
  // one by one by TakeText.
  if (codeLength + 2 * labelCount > total) return std::nullopt;

  CompiledScript script;
  script.sourceLines = ReadU16(data + 12);
  size_t pos = kCompiledHeaderSize;
  script.code.assign(data + pos, data + pos + codeLength);
  pos += codeLength;
  script.labelOffsets.resize(labelCount);
  for (size_t i = 0; i < labelCount; ++i, pos += 2) {
    script.labelOffsets[i] = ReadU16(data + pos);
    // An offset equal to the code length is accepted: it points just past the last record.
    if (script.labelOffsets[i] > codeLength) return std::nullopt;
  }
  script.strings.resize(stringCount);
  for (std::string& text : script.strings) {
    if (!TakeText(data, size, pos, text)) return std::nullopt;
  }
  script.labelNames.resize(labelCount);
  for (std::string& name : script.labelNames) {
    if (!TakeText(data, size, pos, name)) return std::nullopt;
  }
  // Bytes left after the last label name reject the file.
  if (pos != size) return std::nullopt;
  return script;
}

}  // namespace tova
