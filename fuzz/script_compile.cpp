// Fuzz target: arbitrary text compiled as a script (the first line, up to a NUL byte, is used
// as "_DEF"); the result must write, read back identically and disassemble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "script/compiled_script.h"
#include "script/compiler.h"
#include "script/disassembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view def;
  size_t split = text.find('\0');
  if (split != std::string_view::npos) {
    def = text.substr(0, split);
    text = text.substr(split + 1);
  }
  tova::CompilerSettings settings;
  settings.messagePauseMode = size > 0 ? data[0] % 3 : 0;
  settings.speakerBracketMode = size > 1 ? data[1] % 3 : 0;
  tova::ScriptCompiler compiler(settings);
  compiler.LoadGlobalDefines(tova::SplitSourceLines(def));
  tova::CompiledScript script;
  std::vector<tova::CompileError> errors;
  if (!compiler.Compile(tova::SplitSourceLines(text), script, errors)) return 0;
  std::vector<uint8_t> file = tova::WriteCompiledFile(script);
  std::optional<tova::CompiledScript> back = tova::ReadCompiledFile(file.data(), file.size());
  if (!back || back->code != script.code || back->strings != script.strings ||
      back->labelNames != script.labelNames || back->labelOffsets != script.labelOffsets) {
    std::abort();  // the writer and the reader disagree
  }
  tova::DisassembleCode(script);
  return 0;
}
