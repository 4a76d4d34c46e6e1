// The demo game as the player runs it: the SDL window, the real frame loop, the demo's own data.
// Each iteration plays the game from its start for 600 frames (ten seconds at 60 Hz, no input: the
// title and the first page typing), then reports the process's peak resident memory (peak_rss_mb) and
// its CPU use (cpu_percent of one core, all threads, over the wall time).
//
// Run it on a display from the demo folder, e.g.
//   cd build/demo-game && xvfb-run -s "-screen 0 1920x1080x24" ../bench/bench_demo_process
// ACCEL_PRESENT=1 in the game's per-user settings compares the driver-backed present.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/engine.h"
#include "app/game_run.h"
#include "platform/platform.h"
#include "platform/settings_store.h"

namespace {

constexpr int kFrames = 600;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The high-water mark of resident memory, in MB, from the kernel's own account.
double PeakResidentMb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0.0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return static_cast<double>(kb) / 1024.0;
}

// Stops the run after kFrames frames.
void StopAfterFrames(tova::Engine& engine, void*) {
  if (engine.state.frameCount >= kFrames) engine.state.quitRequested = 1;
}

void DemoProcess(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<tova::platform::Platform> platform = tova::platform::MakeSdlPlatform();
    tova::platform::SettingsStore settings(tova::platform::SettingsStore::DefaultRoot());
    auto engine = std::make_unique<tova::Engine>();
    tova::AttachEngine(*engine, *platform, settings, nullptr);
    double cpuStart = ProcessCpuSeconds();
    int64_t wallStart = platform->NowMs();
    tova::RunObserver observer;
    observer.afterPresent = StopAfterFrames;
    if (tova::RunGame(*engine, observer) != tova::RunResult::Finished) {
      state.SkipWithError("the demo did not run: start this in the demo game's folder, on a display");
      return;
    }
    double wall = static_cast<double>(platform->NowMs() - wallStart) / 1000.0;
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * (ProcessCpuSeconds() - cpuStart) / wall : 0.0;
    state.counters["peak_rss_mb"] = PeakResidentMb();
  }
}
BENCHMARK(DemoProcess)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
