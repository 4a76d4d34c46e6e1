// The compiler on the inputs that once made it quadratic: one line of chained @IFs, and block
// commands whose blocks are never closed. Time per source byte should stay flat as the input
// grows (the items/s figure), and memory with it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "script/compiled_script.h"
#include "script/compiler.h"

namespace {

void Compile(benchmark::State& state, const std::vector<std::string>& lines, size_t bytes) {
  for (auto _ : state) {
    tova::ScriptCompiler compiler;
    compiler.LoadGlobalDefines({});
    tova::CompiledScript script;
    std::vector<tova::CompileError> errors;
    compiler.Compile(lines, script, errors);
    benchmark::DoNotOptimize(script.code.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// "@IF V1=1 @IF V1=1 ... !V2=1": n conditions on one line (each its own record, so the line is
// also far past the code limit for large n; the compiler still reads all of it).
void BM_ChainedIfLine(benchmark::State& state) {
  std::string line;
  for (int64_t i = 0; i < state.range(0); ++i) line += "@IF V1=1 ";
  line += "!V2=1";
  Compile(state, {line}, line.size());
}
BENCHMARK(BM_ChainedIfLine)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);

// n block commands, each opening a block that is never closed, with a case inside.
void BM_UnterminatedBlocks(benchmark::State& state) {
  std::vector<std::string> lines;
  size_t bytes = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    for (const char* line : {"@SELECT", "{", "<case"}) {
      lines.emplace_back(line);
      bytes += lines.back().size() + 1;
    }
  }
  Compile(state, lines, bytes);
}
BENCHMARK(BM_UnterminatedBlocks)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
