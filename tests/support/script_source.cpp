/*
 * Compiles test script source, with an empty set of global defines, into the bytes of a compiled
 * file, and loads those bytes into an engine's story slot the way a compiled script is loaded.
 */
#include "support/script_source.h"

#include "app/engine.h"
#include "script/compiler.h"
#include "script/interpreter.h"
#include "script/script_slots.h"

namespace tova::test {

std::vector<uint8_t> CompileSource(const std::string& source) {
  ScriptCompiler compiler;
  compiler.LoadGlobalDefines({});
  CompiledScript script;
  std::vector<CompileError> errors;
  const bool compiled = compiler.Compile(SplitSourceLines(source), script, errors);
  // Either a false result or any error fails the test, but only the first error's message is
  // shown.
  if (!compiled || !errors.empty()) {
    ADD_FAILURE() << "the test script does not compile: " << (errors.empty() ? "" : errors[0].message);
    return {};
  }
  return WriteCompiledFile(script);
}

::testing::AssertionResult LoadStorySource(Engine& engine, const std::string& source) {
  const std::vector<uint8_t> bytes = CompileSource(source);
  // Empty bytes mean the compile already added a failure; this returns a second failure so the
  // caller can stop.
  if (bytes.empty()) return ::testing::AssertionFailure() << "no compiled script";
  if (!LoadScriptBytes(engine, kStorySlot, "TEST", bytes.data(), bytes.size(), -1)) {
    return ::testing::AssertionFailure() << "the compiled script does not load";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tova::test
