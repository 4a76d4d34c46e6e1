// Interpreter and compiler throughput: records executed per second in a LOOP of assignments and
// conditions, and source bytes compiled per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "script/compiled_script.h"
#include "script/compiler.h"
#include "script/interpreter.h"
#include "script/script_slots.h"

namespace {

// The looped script: D1 counts the passes, V2 is pulled back under 1000 whenever it passes it, and
// V3 is reset to 0 once it passes 100, which also sets F1.
const char* kLoop =
    "!D1 = 0\n"
    "@LOOP\n"
    "{\n"
    "!D1 = D1 + 1\n"
    "!V2 = V2 + D1 % 7\n"
    "@IF V2 > 1000 !V2 = V2 - 1000\n"
    "@IF D1 % 3 = 0 && V2 < 500 !V3 = V3 + 1\n"
    "@IF V3 > 100\n"
    "{\n"
    "!V3 = 0\n"
    "!F1 = 1\n"
    "}\n"
    "}\n";

std::unique_ptr<tova::Engine> EngineRunning(const std::string& source) {
  tova::ScriptCompiler compiler;
  compiler.LoadGlobalDefines({});
  tova::CompiledScript script;
  std::vector<tova::CompileError> errors;
  compiler.Compile(tova::SplitSourceLines(source), script, errors);
  // The compiled script is written out in its file form and loaded from those bytes into the story
  // slot, so the interpreter runs it as it would a script read from a file.
  std::vector<uint8_t> file = tova::WriteCompiledFile(script);
  auto engine = std::make_unique<tova::Engine>();
  tova::LoadScriptBytes(*engine, tova::kStorySlot, "BENCH", file.data(), file.size(), -1);
  engine->state.gameMode = tova::kModeStory;
  return engine;
}

void BM_InterpreterLoop(benchmark::State& state) {
  std::unique_ptr<tova::Engine> engine = EngineRunning(kLoop);
  int64_t records = 0;
  for (auto _ : state) {
    // Each iteration is 1000 calls of StepScript, and records counts those calls; kIsRate divides
    // the total by the elapsed time, giving records per second.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(tova::StepScript(*engine));
    records += 1000;
  }
  state.SetItemsProcessed(records);
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpreterLoop);

// A story-like source: messages, speakers, commands, assignments, conditions and blocks.
std::string StorySource(int scenes) {
  std::string source;
  for (int i = 0; i < scenes; ++i) {
    std::string n = std::to_string(i);
    // Each scene has its own number, so labels such as scene0 and scene1 stay distinct and the
    // source grows with scenes.
    source += ":scene" + n + "\n@BG bg" + n + ",5\n@SPR a,b,-,3\n>Taro\n";
    source += "This is line one of scene " + n + ", with some words in it.\\\n";
    source += "And the second line follows it here.\n=\n@CV v" + n + "\n";
    source += "!V" + std::to_string(i % 100) + " = V1 + 3 * (V2 - 1)\n";
    source += "@IF V1 = " + n + " && F2 = 1 @JMP next:scene" + n + "\n";
    source += "@SELECT\n{\n<(V3 > 2)Go left\n!F1 = 1\n<Go right\n!F1 = 0\n}\n";
    source += "@LOOP V4 < 3\n{\n!V4 = V4 + 1\n}\n;; a comment\n\n";
  }
  return source;
}

void BM_Compile(benchmark::State& state) {
  const std::string source = StorySource(200);
  const std::vector<std::string> lines = tova::SplitSourceLines(source);
  tova::ScriptCompiler compiler;
  compiler.LoadGlobalDefines({"defines", "#HERO\tTaro"});
  {
    tova::CompiledScript script;
    std::vector<tova::CompileError> errors;
    if (!compiler.Compile(lines, script, errors) || !errors.empty()) {
      state.SkipWithError("the benchmark source does not compile cleanly");
      return;
    }
    state.counters["code bytes"] = static_cast<double>(script.code.size());
  }
  int64_t bytes = 0;
  for (auto _ : state) {
    // A fresh script and error list each iteration, so no compile inherits output from the one
    // before.
    tova::CompiledScript script;
    std::vector<tova::CompileError> errors;
    benchmark::DoNotOptimize(compiler.Compile(lines, script, errors));
    bytes += static_cast<int64_t>(source.size());
  }
  state.SetBytesProcessed(bytes);
  // Bytes times 60 over 1e6, taken as a rate, is megabytes per minute: 2e6 bytes in one second
  // reports 120.
  state.counters["MB/min"] =
      benchmark::Counter(static_cast<double>(bytes) * 60.0 / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
