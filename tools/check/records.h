// Walking the records of a compiled script and reading their operands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/compiled_script.h"

namespace tova::tool::check {

struct Record {
  size_t offset = 0;
  int line = 0;  // 1-based source line
  uint8_t opcode = 0;
  const uint8_t* operands = nullptr;
  size_t size = 0;  // bytes of operands

  int Byte(size_t at) const { return at < size ? operands[at] : -1; }
  int Word(size_t at) const { return at + 2 <= size ? ReadU16(operands + at) : -1; }
  int SWord(size_t at) const { return at + 2 <= size ? ReadS16(operands + at) : 0; }
};

// Every whole record of the code, in order; a damaged tail is left out.
std::vector<Record> ReadRecords(const CompiledScript& script);

// The text of a string index ("" for none or out of range).
std::string Text(const CompiledScript& script, int index);

// The upper-cased name, in Shift-JIS; for reports, a name in UTF-8.
std::string Shown(const std::string& sjis);

}  // namespace tova::tool::check
