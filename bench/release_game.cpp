// The author's tools on a game of a release's shape, made by scripts/make-release-game.py on the
// first run (kept under the build folder; RELEASE_SIZE=small|full, small by default; the full size
// takes a long time and several GB). Each figure comes with a floor or a smaller measure taken in
// the same run, as a ratio:
//
//   compile      all scripts; x_half = time / time for the first half of the scripts (2 = linear)
//   build_cold   `tova-tool build` with an empty build cache (which it fills); cores = CPU time / wall time; x_cp = time / a
//                `cp -r` of the same source folder
//   build_script, build_picture
//                a rebuild with the build cache after one script / one picture changed; x_cp as above
//   check        `tova-tool check` of the built game against its sources
//   explore      `tova-tool explore` of the built game: every path to every ending; paths_per_s
//
// Every program's peak resident memory is given as max_rss_mb.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
  int exitCode = -1;
  double seconds = 0;     // wall
  double cpuSeconds = 0;  // user + system of the process and its children
  double maxRssMb = 0;
};

// Runs a program with its output thrown away (or sent to outPath).
Run RunProgram(const std::vector<std::string>& argv, const std::string& outPath = "/dev/null") {
  Run run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  run.maxRssMb = usage.ru_maxrss / 1024.0;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return run;
}

std::string Size() {
  const char* size = std::getenv("RELEASE_SIZE");
  return size != nullptr ? size : "small";
}

struct Game {
  std::string root, src, game, cache;
  bool ok = false;
};

// The game's sources and its built folder, made once per size and kept.
const Game& TheGame() {
  static Game game = [] {
    Game g;
    g.root = std::string(TOVA_BINARY_DIR) + "/release-game/" + Size();
    g.src = g.root + "/src";
    g.game = g.root + "/game";
    g.cache = g.root + "/cache";
    if (!fs::exists(g.root + "/src.done")) {
      std::fprintf(stderr, "release_game: generating the %s game (once)...\n", Size().c_str());
      fs::create_directories(g.root);
      Run made = RunProgram({"python3", std::string(TOVA_SOURCE_DIR) + "/scripts/make-release-game.py", TOVA_TOOL_PATH,
                             g.src, "--size", Size()});
      if (made.exitCode != 0) return g;
      std::ofstream(g.root + "/src.done") << "done\n";
    }
    g.ok = true;
    return g;
  }();
  return game;
}

// A cold build of the game into its folder, with an empty build cache that it fills.
Run BuildCold(const Game& game) {
  fs::remove_all(game.game);
  fs::remove_all(game.cache);
  fs::remove(game.root + "/game.done");
  Run run = RunProgram({TOVA_TOOL_PATH, "build", game.src, game.game, "--cache", game.cache});
  if (run.exitCode == 0) std::ofstream(game.root + "/game.done") << "done\n";
  return run;
}

// The sources exist; with `built`, the built game as well.
bool Ready(benchmark::State& state, bool built = true) {
  const Game& game = TheGame();
  if (!game.ok) {
    state.SkipWithError("the release game could not be made (see scripts/make-release-game.py)");
    return false;
  }
  if (built && !fs::exists(game.root + "/game.done") && BuildCold(game).exitCode != 0) {
    state.SkipWithError("the release game does not build");
    return false;
  }
  return true;
}

double CopySeconds(const Game& game) {
  std::string copy = game.root + "/copy";
  fs::remove_all(copy);
  Run run = RunProgram({"cp", "-r", game.src, copy});
  fs::remove_all(copy);
  return run.seconds;
}

void Report(benchmark::State& state, const Run& run) {
  state.SetIterationTime(run.seconds);
  state.counters["cpu_s"] = run.cpuSeconds;
  state.counters["max_rss_mb"] = run.maxRssMb;
  if (run.exitCode != 0) state.SkipWithError(("exit code " + std::to_string(run.exitCode)).c_str());
}

uint64_t FolderBytes(const std::string& folder) {
  uint64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

void BM_Compile(benchmark::State& state) {
  if (!Ready(state)) return;
  const Game& game = TheGame();
  const std::string scripts = game.src + "/scripts";
  // The first half of the story's scripts (and every "_" script), for the linearity ratio.
  const std::string half = game.root + "/half-scripts";
  fs::remove_all(half);
  fs::create_directories(half);
  std::vector<fs::path> story;
  for (const auto& entry : fs::directory_iterator(scripts)) {
    if (entry.path().filename().string()[0] == '_') {
      fs::copy_file(entry.path(), half / entry.path().filename());
    } else {
      story.push_back(entry.path());
    }
  }
  std::sort(story.begin(), story.end());
  for (size_t i = 0; i < story.size() / 2; ++i) fs::copy_file(story[i], half / story[i].filename());
  const std::string config = game.game + "/_CONFIG.TVA";
  const std::string out = game.root + "/compiled";
  for (auto _ : state) {
    fs::remove_all(out);
    Report(state, RunProgram({TOVA_TOOL_PATH, "compile", "--config", config, scripts, out}));
  }
  fs::remove_all(out);
  Run halfRun = RunProgram({TOVA_TOOL_PATH, "compile", "--config", config, half, out});
  Run allRun = RunProgram({TOVA_TOOL_PATH, "compile", "--config", config, scripts, out + "2"});
  state.counters["x_half"] = allRun.cpuSeconds / std::max(halfRun.cpuSeconds, 1e-6);
  state.counters["script_mb"] = FolderBytes(scripts) / 1e6;
  fs::remove_all(out);
  fs::remove_all(out + "2");
  fs::remove_all(half);
}

void BM_BuildCold(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Game& game = TheGame();
  Run run;
  for (auto _ : state) {
    run = BuildCold(game);
    Report(state, run);
  }
  state.counters["cores"] = run.cpuSeconds / std::max(run.seconds, 1e-6);
  state.counters["x_cp"] = run.seconds / std::max(CopySeconds(game), 1e-6);
  state.counters["source_mb"] = FolderBytes(game.src) / 1e6;
}

// A rebuild after one file of the folder changed (a byte appended), against the copy of the
// sources; the file is put back afterwards.
void Rebuild(benchmark::State& state, const std::string& folder, const std::string& suffix, const std::string& tail) {
  if (!Ready(state)) return;
  const Game& game = TheGame();
  fs::path changed;
  for (const auto& entry : fs::directory_iterator(game.src + "/" + folder)) {
    if (entry.path().extension() == suffix && entry.path().filename().string()[0] != '_') changed = entry.path();
  }
  if (changed.empty()) {
    state.SkipWithError("no file to change");
    return;
  }
  const std::string saved = game.root + "/saved" + suffix;
  fs::copy_file(changed, saved, fs::copy_options::overwrite_existing);
  RunProgram({TOVA_TOOL_PATH, "build", game.src, game.game, "--cache", game.cache});  // up to date first
  int round = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::ofstream(changed, std::ios::app) << tail << ++round << "\n";
    Run run = RunProgram({TOVA_TOOL_PATH, "build", game.src, game.game, "--cache", game.cache});
    Report(state, run);
    seconds += run.seconds;
  }
  fs::copy_file(saved, changed, fs::copy_options::overwrite_existing);
  RunProgram({TOVA_TOOL_PATH, "build", game.src, game.game, "--cache", game.cache});
  const double copy = CopySeconds(game);
  state.counters["cp_s"] = copy;
  state.counters["x_cp"] = seconds / std::max<double>(1, round) / std::max(copy, 1e-6);
}

void BM_BuildAfterOneScript(benchmark::State& state) { Rebuild(state, "scripts", ".S", "\n; changed "); }
// Bytes after a PNG's end are ignored by decoders, but they change the file's content hash.
void BM_BuildAfterOnePicture(benchmark::State& state) { Rebuild(state, "pictures", ".png", "changed "); }

void BM_Check(benchmark::State& state) {
  if (!Ready(state)) return;
  const Game& game = TheGame();
  for (auto _ : state) Report(state, RunProgram({TOVA_TOOL_PATH, "check", game.game, "--src", game.src}));
}

void BM_Explore(benchmark::State& state) {
  if (!Ready(state)) return;
  const Game& game = TheGame();
  const std::string report = game.root + "/explore.report";
  for (auto _ : state) {
    Run run = RunProgram({TOVA_TOOL_PATH, "explore", game.game, "-j", "2", "--quiet", "--report", report});
    state.SetIterationTime(run.seconds);
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["max_rss_mb"] = run.maxRssMb;
    if (run.exitCode > 1) state.SkipWithError(("exit code " + std::to_string(run.exitCode)).c_str());
    std::ifstream in(report);
    std::string word;
    double paths = 0;
    while (in >> word) {
      if (word == "paths") in >> paths;
    }
    state.counters["paths"] = paths;
    state.counters["paths_per_s"] = paths / std::max(run.seconds, 1e-6);
  }
}

BENCHMARK(BM_BuildCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAfterOneScript)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAfterOnePicture)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
