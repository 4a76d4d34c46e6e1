// Glyph tables: building the message font set and the small font at start-up, and reading the
// font set back from its file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/font_set_file.h"
#include "text/small_font.h"

namespace {

using namespace tova;

FontSpec Spec(int size) { return FontSpec{kFaceMincho, size, false, GlyphRasterizer::Outline}; }

// Rendering all 9264 records (no file).
void BM_BuildFontSet(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FontSet set = RenderFontSet(Spec(size));
    benchmark::DoNotOptimize(set.image.data());
  }
  state.counters["MB"] = static_cast<double>(FontSetFileSize(CellWidthFor(size), CellHeightFor(size))) / 1e6;
}
BENCHMARK(BM_BuildFontSet)->Arg(20)->Arg(24)->Arg(28)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BuildFontSetPlainText(benchmark::State& state) {
  FontSpec spec = Spec(static_cast<int>(state.range(0)));
  spec.rasterizer = GlyphRasterizer::PlainText;
  for (auto _ : state) {
    FontSet set = RenderFontSet(spec);
    benchmark::DoNotOptimize(set.image.data());
  }
}
BENCHMARK(BM_BuildFontSetPlainText)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A private folder for the font set file, removed at the end.
struct TempGameFolder {
  std::string path;
  TempGameFolder() {
    char pattern[] = "/tmp/tova-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempGameFolder() { std::filesystem::remove_all(path); }
};

// Start-up with a matching "_FONTSET.TVA" in the game folder.
void BM_LoadFontSetFromFile(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  TempGameFolder folder;
  BuildFontSet(Spec(size), folder.path);
  for (auto _ : state) {
    FontSet set = LoadFontSet(Spec(size), folder.path);
    if (!set.Ready()) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(set.image.data());
  }
}
BENCHMARK(BM_LoadFontSetFromFile)->Arg(20)->Arg(24)->Arg(28)->Unit(benchmark::kMillisecond);

// Writing the file (atomically: temporary name, flush, rename).
void BM_WriteFontSetFile(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  TempGameFolder folder;
  const FontSet set = RenderFontSet(Spec(size));
  for (auto _ : state) {
    if (!WriteFontSetFile(set, FontSetPath(folder.path))) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_WriteFontSetFile)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_BuildSmallFont(benchmark::State& state) {
  for (auto _ : state) {
    SmallFont font = BuildSmallFont();
    benchmark::DoNotOptimize(font.cells.data());
  }
}
BENCHMARK(BM_BuildSmallFont)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
