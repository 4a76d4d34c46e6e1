// A compiled script: the code records, the string table and the label table, and the file that
// holds them.
//
// Record: 16-bit source line, 8-bit body length, body (operation code, operands). Numbers are
// little-endian. File: 16-byte header (bytes after the header, code length C, string count S,
// label count N, source line count, two zero bytes), the code, N 16-bit label offsets, S
// zero-terminated strings, N zero-terminated label names. Texts are Shift-JIS.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova {

constexpr size_t kCompiledHeaderSize = 16;
constexpr size_t kMaxCodeBytes = 60000;  // what the compiler produces at most
constexpr size_t kMaxLabels = 256;
constexpr uint16_t kNoText = 0xFFFF;

struct CompiledScript {
  std::vector<uint8_t> code;
  std::vector<std::string> strings;
  std::vector<std::string> labelNames;     // label index order
  std::vector<uint16_t> labelOffsets;      // same order
  int sourceLines = 0;                     // before "@end" was appended
};

// The file bytes for a compiled script.
std::vector<uint8_t> WriteCompiledFile(const CompiledScript& script);

// Parses a compiled file. Empty when the header counts disagree with the length, a table runs
// off the end, there are more than 256 labels, the code is longer than 16-bit offsets reach, or
// a label offset lies beyond the code.
std::optional<CompiledScript> ReadCompiledFile(const uint8_t* data, size_t size);

// Reading little-endian numbers from code.
inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t ReadS16(const uint8_t* p) { return static_cast<int16_t>(ReadU16(p)); }
inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace tova
