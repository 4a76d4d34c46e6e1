// tova-tool check: finds what the engine would only meet at run time, without running the game.
//   check GAME_DIR [--src DIR] [--json]
// Scripts come from the game's archives, or are compiled from the sources in DIR (a game source
// folder with scripts/ and config.txt, or a folder of ".S" files); pictures, sounds and movies
// are looked up in the game's archives. Each problem is one line "SCRIPT:LINE: message" (UTF-8);
// --json writes {"findings": [{"script", "line", "message"}...]} instead. Exit status 1 when
// anything is reported.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/config_text.h"
#include "archive/archive_name.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "script/compiler.h"
#include "script/script_text.h"
#include "tool.h"
#include "tools/check/findings.h"
#include "tools/check/game_data.h"
#include "tools/diagnostics.h"
#include "tools/json_text.h"
#include "tools/script_sources.h"

namespace tova::tool {

namespace {

using check::Finding;
using check::Findings;
using check::GameData;

int Usage() {
  std::fprintf(stderr, "usage: tova-tool check GAME_DIR [--src DIR] [--json]\n");
  return 2;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The configuration text of a source folder, encoded; its errors become findings.
void ReadConfigText(GameData& game, const std::string& path, Findings& out) {
  std::optional<platform::Bytes> text = platform::ReadWholeFile(path);
  if (!text) return;
  const std::string all(text->begin(), text->end());
  std::vector<ConfigTextError> errors;
  game.config = EncodeConfigText(all, errors);
  for (const ConfigTextError& error : errors) out.push_back({path, error.line, error.message});
  game.configDisplay = path;
  game.configLines = TextLines(all);
}

// Compiles every ".S" of the folder, as "tova-tool compile" does; compile errors become findings,
// each with what was expected.
void CompileSources(GameData& game, const std::string& dir, Findings& out) {
  int readErrors = 0;
  std::vector<Source> sources;
  for (const std::string& name : platform::ListDirectory(dir)) {
    if (!IsScriptName(name)) continue;
    std::optional<Source> source = ReadSource(dir + "/" + name, name.substr(0, name.size() - 2), readErrors);
    if (source) sources.push_back(std::move(*source));
  }
  CompilerSettings settings;
  if (game.config && game.config->size() > 526) {
    settings.messagePauseMode = (*game.config)[524];
    settings.speakerBracketMode = (*game.config)[526];
  }
  ScriptCompiler compiler(settings);
  for (const Source& source : sources) {
    if (sjis::UpperCase(source.base) == "_DEF") compiler.LoadGlobalDefines(source.lines);
  }
  for (const Source& source : sources) {
    CompiledScript script;
    std::vector<CompileError> errors;
    compiler.Compile(source.lines, script, errors);
    for (const CompileError& error : errors) {
      out.push_back({source.path, error.line + 1, ExplainCompileError(error, source.lines)});
    }
    const std::string upper = UpperName(sjis::UpperCase(platform::Utf8ToSjis(source.base).value_or(source.base)));
    check::AddScript(game, check::GameScript{upper, source.path, std::move(script), source.lines});
  }
  if (readErrors > 0) out.push_back({dir, 0, std::to_string(readErrors) + " source problems (printed above)"});
}

void PrintText(const Findings& findings) {
  for (const Finding& f : findings) {
    if (f.line > 0) std::printf("%s:%d: %s\n", f.script.c_str(), f.line, f.message.c_str());
    else std::printf("%s: %s\n", f.script.c_str(), f.message.c_str());
  }
}

void PrintJson(const Findings& findings) {
  std::printf("{\"findings\": [");
  for (size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    std::printf("%s\n  {\"script\": %s, \"line\": %d, \"message\": %s}", i == 0 ? "" : ",", JsonString(f.script).c_str(),
                f.line, JsonString(f.message).c_str());
  }
  std::printf("\n]}\n");
}

}  // namespace

int RunCheck(const Args& args) {
  std::string gameDir;
  std::string sourceDir;
  bool json = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--src" && i + 1 < args.size()) sourceDir = args[++i];
    else if (args[i] == "--json") json = true;
    else if (gameDir.empty() && args[i].rfind("--", 0) != 0) gameDir = args[i];
    else return Usage();
  }
  if (gameDir.empty()) return Usage();
  if (!platform::IsDirectory(gameDir)) return Failure(gameDir, "not a folder");

  Findings findings;
  GameData game = check::LoadArchives(gameDir);
  if (sourceDir.empty()) {
    check::LoadArchiveScripts(game);
  } else {
    if (!platform::IsDirectory(sourceDir)) return Failure(sourceDir, "not a folder");
    std::string scriptsDir = sourceDir;
    if (platform::IsDirectory(sourceDir + "/scripts")) {
      scriptsDir = sourceDir + "/scripts";
      if (platform::FileExists(sourceDir + "/config.txt")) ReadConfigText(game, sourceDir + "/config.txt", findings);
    }
    Findings compileErrors;
    CompileSources(game, scriptsDir, compileErrors);
    // Sources that do not compile make no game: that is said first, and nothing is checked
    // against archives an earlier build left.
    if (!compileErrors.empty()) {
      const std::string summary = std::to_string(compileErrors.size()) + " compile error" +
                                  (compileErrors.size() == 1 ? "" : "s") +
                                  ": the sources do not build; fix these first, nothing else was checked";
      compileErrors.insert(compileErrors.begin(), Finding{scriptsDir, 0, summary});
      if (json) PrintJson(compileErrors);
      else PrintText(compileErrors);
      return 1;
    }
    findings.insert(findings.end(), compileErrors.begin(), compileErrors.end());
  }
  check::ReadDataScripts(game);
  check::CheckGlobals(game, findings);
  check::CheckReferences(game, findings);
  check::CheckFlow(game, findings);
  check::CheckSource(game, findings);
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.script != b.script ? a.script < b.script : a.line < b.line;
  });
  if (json) PrintJson(findings);
  else PrintText(findings);
  return findings.empty() ? 0 : 1;
}

}  // namespace tova::tool
