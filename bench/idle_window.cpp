// CPU use of the SDL window's frame loop: an idle game (nothing on screen changes) and a busy
// one (the whole back buffer changes every frame). Run it on a display, e.g. under
// `xvfb-run -s "-screen 0 1920x1080x24"`. The counter cpu_percent is the process's CPU time
// (all threads) over the wall time, in percent of one core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "platform/platform.h"

namespace {

using tova::platform::MakeSdlPlatform;
using tova::platform::Platform;
using tova::platform::Rgb;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds(Platform& platform) { return static_cast<double>(platform.NowMs()) / 1000.0; }

void RunLoop(benchmark::State& state, bool busy) {
  std::unique_ptr<Platform> platform = MakeSdlPlatform();
  tova::platform::WindowSetup setup;
  setup.width = 1280;
  setup.height = 720;
  if (!platform->Init(setup)) {
    state.SkipWithError("no display");
    return;
  }
  platform->MenuAddItem("", "\x8F\x49\x97\xB9");
  tova::platform::Renderer& renderer = platform->renderer();
  renderer.DrawBox(0, 0, 1280, 720, Rgb{30, 60, 120}, true);
  for (int i = 0; i < 30; ++i) {  // settle: window shown, vertical sync probed
    platform->ProcessMessages();
    platform->Present();
  }
  tova::platform::InputSnapshot input;
  int frame = 0;
  double cpuStart = ProcessCpuSeconds();
  double wallStart = WallSeconds(*platform);
  for (auto _ : state) {
    platform->ReadInput(input);
    if (busy) renderer.DrawBox(0, 0, 1280, 720, Rgb{static_cast<uint8_t>(frame), 60, 120}, true);
    platform->ProcessMessages();
    platform->Present();
    ++frame;
  }
  double wall = WallSeconds(*platform) - wallStart;
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * (ProcessCpuSeconds() - cpuStart) / wall : 0.0;
  state.counters["fps"] = wall > 0 ? frame / wall : 0.0;
  platform->End();
}

void BM_IdleWindowFrame(benchmark::State& state) { RunLoop(state, false); }
void BM_BusyWindowFrame(benchmark::State& state) { RunLoop(state, true); }

BENCHMARK(BM_IdleWindowFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyWindowFrame)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
