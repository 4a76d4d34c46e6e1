// tova-tool disasm: prints a compiled script's records, one per line, with its tables.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/sjis.h"
#include "script/compiled_script.h"
#include "script/disassembler.h"
#include "tool.h"

namespace tova::tool {

// The header, the label table and the string table are printed as lines starting with ';',
// followed by one line per disassembled record; every line is converted from Shift JIS to UTF-8
// before printing.
int RunDisasm(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tova-tool disasm FILE.CMP\n");
    return 2;
  }
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(args[0]);
  if (!bytes) return Failure(args[0], "cannot be read");
  std::optional<CompiledScript> script = ReadCompiledFile(bytes->data(), bytes->size());
  if (!script) return Failure(args[0], "not a loadable compiled script");
  auto print = [](const std::string& sjis) { std::printf("%s\n", platform::SjisToUtf8(sjis).c_str()); };
  print("; " + std::to_string(script->code.size()) + " code bytes, " + std::to_string(script->strings.size()) +
        " strings, " + std::to_string(script->labelNames.size()) + " labels, " +
        std::to_string(script->sourceLines) + " source lines");
  for (size_t i = 0; i < script->labelNames.size(); ++i) {
    // "%04X" pads each offset to at least four hex digits; the 8-byte buffer holds up to seven
    // digits plus the terminator.
    char offset[8];
    std::snprintf(offset, sizeof offset, "%04X", script->labelOffsets[i]);
    // labelOffsets is read at the same index as labelNames, so the two tables are taken to be the
    // same length.
    print("; label " + std::to_string(i) + " :" + script->labelNames[i] + " @" + offset);
  }
  for (size_t i = 0; i < script->strings.size(); ++i) {
    print("; string " + std::to_string(i) + " \"" + script->strings[i] + "\"");
  }
  for (const std::string& line : DisassembleCode(*script)) print(line);
  return 0;
}

}  // namespace tova::tool
