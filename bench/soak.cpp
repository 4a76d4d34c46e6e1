// A long run of the demo: `tova-tool play` for 100,000 frames (SOAK_FRAMES) with random clicks,
// keys and wheel turns from a fixed seed (SOAK_SEED), watched from outside. Reports how it ended
// (exit status; a signal is a crash), the frames it ran, the script errors it logged (each kind
// once, with its count) and its resident memory sampled over the run: after the first tenth (by
// then the demo has been through once), at the middle, at the end, and the peak.
//
//   build/bench/bench_soak          (headless: no display needed; the demo game must be built)
#include <benchmark/benchmark.h>
#include <algorithm>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

double NowS() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

long RssKb(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(f);
  return kb;
}

// The player's hands: mostly clicks on the game screen (the left button turns pages, now and
// then the right one opens the system menu), some keys of the message window and the menus,
// some wheel turns. Never the close button: the run is meant to go on.
std::string RandomInput(int frames, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int keys[] = {0x1C, 0x39, 0x01, 0x1D, 0xC8, 0xD0, 0xCB, 0xCD, 0x0E, 0x3B};
  std::string events;
  for (int frame = 10; frame < frames - 10; frame += 3 + pick(40)) {
    const int what = pick(100);
    const std::string at = std::to_string(frame) + " ";
    if (what < 70) {
      events += at + "click " + std::to_string(pick(1280)) + " " + std::to_string(pick(720)) +
                (pick(20) == 0 ? " right" : "") + "\n";
    } else if (what < 90) {
      events += at + "key " + std::to_string(keys[pick(10)]) + "\n";
    } else {
      events += at + "wheel " + std::to_string(pick(2) == 0 ? -1 : 1) + "\n";
    }
  }
  return events;
}

void Soak(benchmark::State& state) {
  const int frames = std::getenv("SOAK_FRAMES") != nullptr ? std::atoi(std::getenv("SOAK_FRAMES")) : 100000;
  const unsigned seed = std::getenv("SOAK_SEED") != nullptr ? std::atoi(std::getenv("SOAK_SEED")) : 17;
  char folder[] = "/tmp/tova-soak-XXXXXX";
  if (mkdtemp(folder) == nullptr) return;
  const std::string root = folder, input = root + "/input.txt", log = root + "/script.log";
  FILE* f = std::fopen(input.c_str(), "w");
  const std::string events = RandomInput(frames, seed);
  std::fwrite(events.data(), 1, events.size(), f);
  std::fclose(f);
  const std::string game = std::string(TOVA_BINARY_DIR) + "/demo-game";

  for (auto _ : state) {
    const double start = NowS();
    pid_t pid = fork();
    if (pid == 0) {
      setenv("TOVA_SCRIPT_LOG", log.c_str(), 1);
      FILE* out = std::freopen((root + "/out.txt").c_str(), "w", stdout);
      (void)out;
      execl(TOVA_TOOL_PATH, TOVA_TOOL_PATH, "play", game.c_str(), "--frames", std::to_string(frames).c_str(),
            "--input", input.c_str(), "--settings", (root + "/settings").c_str(), "--save-dir",
            (root + "/save").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::vector<std::pair<double, long>> samples;  // seconds, kB
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      samples.emplace_back(NowS() - start, RssKb(pid));
      usleep(200000);
    }
    const double seconds = NowS() - start;
    auto rssAt = [&](double share) {
      for (const auto& [t, kb] : samples) {
        if (t >= share * seconds) return kb / 1024.0;
      }
      return samples.empty() ? -1.0 : samples.back().second / 1024.0;
    };
    long peak = 0;
    for (const auto& sample : samples) peak = std::max(peak, sample.second);

    std::map<std::string, int> errors;
    if (FILE* l = std::fopen(log.c_str(), "r")) {
      char line[1024];
      while (std::fgets(line, sizeof line, l) != nullptr) errors[line] += 1;
      std::fclose(l);
    }
    std::fprintf(stderr, "exit: %s %d after %.0f s; input events: %zu\n",
                 WIFSIGNALED(status) ? "signal" : "status",
                 WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), seconds,
                 static_cast<size_t>(std::count(events.begin(), events.end(), '\n')));
    if (FILE* o = std::fopen((root + "/out.txt").c_str(), "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, o) != nullptr) std::fprintf(stderr, "play: %s", line);
      std::fclose(o);
    }
    for (const auto& [text, count] : errors) std::fprintf(stderr, "script error x%d: %s", count, text.c_str());
    std::fprintf(stderr, "rss MB: 10%% %.1f, 50%% %.1f, end %.1f, peak %.1f\n", rssAt(0.1), rssAt(0.5), rssAt(0.95),
                 peak / 1024.0);
    state.counters["crashed"] = WIFSIGNALED(status) ? 1 : 0;
    state.counters["script_errors"] = static_cast<double>(errors.size());
    state.counters["rss_10pct_mb"] = rssAt(0.1);
    state.counters["rss_50pct_mb"] = rssAt(0.5);
    state.counters["rss_end_mb"] = rssAt(0.95);
    state.counters["peak_rss_mb"] = peak / 1024.0;
    state.counters["frames_per_s"] = frames / seconds;
  }
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
