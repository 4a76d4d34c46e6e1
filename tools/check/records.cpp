/*
 * Splits a compiled script's code into line-tagged records and turns string operands into text for
 * reports.
 */
#include "tools/check/records.h"

#include "platform/sjis.h"

namespace tova::tool::check {

std::vector<Record> ReadRecords(const CompiledScript& script) {
  std::vector<Record> records;
  const std::vector<uint8_t>& code = script.code;
  size_t pos = 0;
  // Each record is a 16-bit line stored 0-based, then a length byte, then that many bytes of
  // opcode and operands. A length of 0 leaves opcode 0 with no operands, and a record that runs
  // past the end stops the walk.
  while (pos + 3 <= code.size()) {
    const size_t length = code[pos + 2];
    if (pos + 3 + length > code.size()) break;
    Record record;
    record.offset = pos;
    record.line = ReadU16(&code[pos]) + 1;
    if (length > 0) {
      record.opcode = code[pos + 3];
      record.operands = &code[pos + 4];
      record.size = length - 1;
    }
    records.push_back(record);
    pos += 3 + length;
  }
  return records;
}

std::string Text(const CompiledScript& script, int index) {
  // Negative indices, kNoText and indices past the string table all give "".
  if (index < 0 || index == kNoText || static_cast<size_t>(index) >= script.strings.size()) return "";
  return script.strings[static_cast<size_t>(index)];
}

std::string Shown(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

}  // namespace tova::tool::check
