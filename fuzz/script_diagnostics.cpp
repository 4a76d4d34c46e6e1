// Fuzz target: arbitrary text as an author's script source, read by the tools' diagnostics: each
// compile error explained, each line read as a command, and the source checks run over it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/compiler.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/diagnostics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      tova::SplitSourceLines(std::string_view(reinterpret_cast<const char*>(data), size));
  tova::ScriptCompiler compiler;
  tova::tool::check::GameData game;
  tova::tool::check::GameScript script;
  std::vector<tova::CompileError> errors;
  compiler.Compile(lines, script.script, errors);
  for (const tova::CompileError& error : errors) tova::tool::ExplainCompileError(error, lines);
  for (const std::string& line : lines) {
    tova::tool::SourceCommand command;
    tova::tool::ReadSourceCommand(line, command);
  }
  script.name = "FUZZ";
  script.display = "fuzz.S";
  script.sourceLines = lines;
  game.scripts.emplace(script.name, std::move(script));
  tova::tool::check::Findings findings;
  tova::tool::check::CheckSource(game, findings);
  return 0;
}
