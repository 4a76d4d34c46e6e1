// tova-tool compile: compiles the ".S" scripts of a folder into ".CMP" files, with "_DEF" read
// first, and writes LINES.TXT (one "NAME COUNT" line per script, in file-name order) for the
// script archive's read-mark numbering.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sjis.h"
#include "script/compiler.h"
#include "script/script_text.h"
#include "tool.h"
#include "tools/diagnostics.h"
#include "tools/script_sources.h"

namespace tova::tool {

namespace {

// Exit status 2 marks a malformed command line, as against 1 for unreadable, uncompilable or
// unwritable files.
int Usage() {
  std::fprintf(stderr, "usage: tova-tool compile [--config _CONFIG.TVA] SRC_DIR OUT_DIR [NAME...]\n");
  return 2;
}

}  // namespace

// Options and positionals may come in any order; the first two positionals are SRC_DIR and
// OUT_DIR, and any others name the scripts to compile. Returns 0 only when no read, compile, write
// or missing-name error was counted.
int RunCompile(const Args& args) {
  CompilerSettings settings;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config") {
      if (i + 1 >= args.size()) return Usage();
      std::optional<platform::Bytes> config = platform::ReadWholeFile(args[++i]);
      if (!config) return Failure(args[i], "cannot be read");
      // Each setting falls back to 0 on its own when the file is too short: a 525-byte file sets
      // messagePauseMode from byte 524 but leaves speakerBracketMode at 0.
      settings.messagePauseMode = config->size() > 524 ? (*config)[524] : 0;
      settings.speakerBracketMode = config->size() > 526 ? (*config)[526] : 0;
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() < 2) return Usage();
  const std::string sourceDir = positional[0];
  const std::string outDir = positional[1];
  std::vector<std::string> wanted(positional.begin() + 2, positional.end());
  // Wanted names are upper-cased here and compared with upper-cased base names below, so the case
  // given on the command line does not matter.
  for (std::string& name : wanted) name = sjis::UpperCase(name);
  if (!platform::IsDirectory(sourceDir)) return Failure(sourceDir, "not a folder");
  if (!platform::MakeDirectory(outDir)) return Failure(outDir, "cannot be created");

  int errors = 0;
  std::vector<Source> sources;
  for (const std::string& name : platform::ListDirectory(sourceDir)) {
    if (!IsScriptName(name)) continue;
    // The base name drops the two-character ".S"; a file ReadSource cannot read is counted into
    // errors and left out.
    std::optional<Source> source = ReadSource(sourceDir + "/" + name, name.substr(0, name.size() - 2), errors);
    if (source) sources.push_back(std::move(*source));
  }
  const Source* def = nullptr;
  for (const Source& source : sources) {
    // If several file names differ only in case, the last one listed is used.
    if (sjis::UpperCase(source.base) == "_DEF") def = &source;
  }
  // Without _DEF nothing is compiled and LINES.TXT is not written either.
  if (def == nullptr) return Failure(sourceDir, "no _DEF.S (the global defines) in the folder");

  ScriptCompiler compiler(settings);
  // The defines are loaded before any Compile so every script sees them; _DEF itself is still
  // compiled in the loop below like any other script.
  compiler.LoadGlobalDefines(def->lines);
  std::string lineCounts;
  int compiled = 0;
  for (const Source& source : sources) {
    // Every script gets a count, including those skipped by the name filter or failing to compile,
    // so LINES.TXT stays the same whichever subset is built.
    lineCounts += source.base + " " + std::to_string(source.lines.size()) + "\n";
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sjis::UpperCase(source.base)) == wanted.end()) continue;
    CompiledScript script;
    std::vector<CompileError> compileErrors;
    bool ok = compiler.Compile(source.lines, script, compileErrors);
    for (const CompileError& error : compileErrors) {
      PrintError(source.path, error.line, ExplainCompileError(error, source.lines));
    }
    errors += static_cast<int>(compileErrors.size());
    // When Compile returns true despite errors, the .CMP is still written, but the errors keep the
    // exit status at 1.
    if (!ok) continue;  // too large to be a valid compiled script: nothing is written
    const std::string outPath = outDir + "/" + source.base + ".CMP";
    if (!platform::WriteFileAtomic(outPath, WriteCompiledFile(script), platform::FileAccess::Shared)) {
      std::fprintf(stderr, "%s: cannot be written\n", outPath.c_str());
      ++errors;
    }
    // Counted even when writing failed; that failure shows up in errors instead.
    ++compiled;
  }
  // Names that matched no source are reported after compiling, so the scripts that were found are
  // still built.
  for (const std::string& name : wanted) {
    bool found = false;
    for (const Source& source : sources) found = found || sjis::UpperCase(source.base) == name;
    if (!found) {
      std::fprintf(stderr, "%s: no script %s.S\n", sourceDir.c_str(), name.c_str());
      ++errors;
    }
  }
  const std::string linesPath = outDir + "/LINES.TXT";
  // LINES.TXT is written even when other errors were counted.
  if (!platform::WriteFileAtomic(linesPath, reinterpret_cast<const uint8_t*>(lineCounts.data()), lineCounts.size(),
                                 platform::FileAccess::Shared)) {
    std::fprintf(stderr, "%s: cannot be written\n", linesPath.c_str());
    ++errors;
  }
  std::fprintf(stderr, "compiled %d script%s, %d error%s\n", compiled, compiled == 1 ? "" : "s", errors,
               errors == 1 ? "" : "s");
  return errors == 0 ? 0 : 1;
}

}  // namespace tova::tool
