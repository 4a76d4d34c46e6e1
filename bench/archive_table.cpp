// Archive tables at a release's size: opening an archive of 30,000 voices (what start-up and the
// first voice pay), the first look-up after opening, and a look-up by name once open. Each figure
// is also given as a ratio to the same measure on an archive of the demo's size (60 entries),
// measured in the same run, so the growth with the number of entries shows directly.
//
// Memory: "heap_bytes" is what the open table keeps on the heap (after one look-up, so any index
// built on demand is counted); the records themselves are read from the file.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "archive/file_table.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace {

using namespace tova;

constexpr int kDemoEntries = 60;
constexpr int kReleaseEntries = 30000;

// "V03_01234"-like names, as a voice archive has them.
std::string VoiceName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "v%02d_%05d", i % 40, i);
  return name;
}

struct Archive {
  std::string path;
  std::vector<std::string> names;
};

// Writes an archive of count voices of 16 bytes each, once per run.
const Archive& MakeArchive(ArchiveKind kind, int count) {
  static std::unique_ptr<platform::PrivateTempFolder> folder = platform::PrivateTempFolder::Create();
  static std::vector<std::pair<std::pair<int, int>, Archive>> made;
  for (auto& [key, archive] : made) {
    if (key == std::pair<int, int>(static_cast<int>(kind), count)) return archive;
  }
  Archive archive;
  archive.path = folder->path() + "/" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(count) + ".tva";
  std::vector<ArchiveEntryInfo> entries;
  std::vector<std::vector<uint8_t>> files;
  for (int i = 0; i < count; ++i) {
    archive.names.push_back(VoiceName(i));
    entries.push_back({VoiceName(i), 16, 0, kEntryVoice});
    files.emplace_back(16, static_cast<uint8_t>(i));
  }
  ArchiveLayout layout = kind == ArchiveKind::Patch ? PatchArchiveLayout() : OggMusicArchiveLayout();
  std::string error;
  auto bytes = BuildArchive(layout, entries, files, &error);
  if (!bytes || !platform::WriteFileAtomic(archive.path, *bytes, platform::FileAccess::Shared)) std::abort();
  made.emplace_back(std::pair<int, int>(static_cast<int>(kind), count), std::move(archive));
  return made.back().second;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Seconds per call of fn, over enough calls to take about 20 ms.
template <typename Fn>
double SecondsPerCall(Fn fn) {
  int calls = 0;
  auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    fn();
    ++calls;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < 0.02);
  return elapsed / calls;
}

int LookUp(const FileTable& table, ArchiveKind kind, const std::string& name) {
  return kind == ArchiveKind::Patch ? FindEntry(table, name, kEntryVoice) : FindEntry(table, name);
}

// Opening the table, as start-up does for every archive of the set.
void BM_OpenTable(benchmark::State& state) {
  const auto kind = static_cast<ArchiveKind>(state.range(1));
  const Archive& archive = MakeArchive(kind, static_cast<int>(state.range(0)));
  const Archive& demo = MakeArchive(kind, kDemoEntries);
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileTable(archive.path, kind));
  double demoSeconds = SecondsPerCall([&] { benchmark::DoNotOptimize(ReadFileTable(demo.path, kind)); });
  size_t before = HeapInUse();
  {
    auto table = ReadFileTable(archive.path, kind);
    LookUp(*table, kind, archive.names[0]);
    state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
  }
  state.counters["x_demo_size"] =
      SecondsPerCall([&] { benchmark::DoNotOptimize(ReadFileTable(archive.path, kind)); }) / demoSeconds;
}

// Opening the table and finding one name: what the first voice of a run pays.
void BM_OpenAndFirstLookUp(benchmark::State& state) {
  const auto kind = static_cast<ArchiveKind>(state.range(1));
  const Archive& archive = MakeArchive(kind, static_cast<int>(state.range(0)));
  const std::string& last = archive.names.back();
  for (auto _ : state) {
    auto table = ReadFileTable(archive.path, kind);
    benchmark::DoNotOptimize(LookUp(*table, kind, last));
  }
}

// A name found in an open table, names taken in a scattered order.
void BM_LookUp(benchmark::State& state) {
  const auto kind = static_cast<ArchiveKind>(state.range(1));
  const Archive& archive = MakeArchive(kind, static_cast<int>(state.range(0)));
  auto table = ReadFileTable(archive.path, kind);
  if (!table) std::abort();
  size_t i = 0;
  const size_t n = archive.names.size();
  for (auto _ : state) {
    int index = LookUp(*table, kind, archive.names[i]);
    if (index != static_cast<int>(i)) state.SkipWithError("wrong entry found");
    benchmark::DoNotOptimize(index);
    i = (i + 7919) % n;
  }
  // A name that is not there costs a look-up too (every patch archive is asked first).
  state.counters["miss_ns"] = 1e9 * SecondsPerCall([&] { benchmark::DoNotOptimize(LookUp(*table, kind, "NOT_THERE")); });
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (ArchiveKind kind : {ArchiveKind::Plain, ArchiveKind::Patch}) {
    b->Args({kDemoEntries, static_cast<int>(kind)});
    b->Args({kReleaseEntries, static_cast<int>(kind)});
  }
  b->ArgNames({"entries", "kind"});
}

BENCHMARK(BM_OpenTable)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndFirstLookUp)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUp)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
