// ComposeFrame of a busy 1280 x 720 scene, beside the floor of the same pixel traffic: a plain
// memcpy of every row each draw writes, timed in the same iterations (thread CPU time, so other
// processes are not billed to either). "floor_us" is the memcpy's time, "ratio" = compose /
// floor. The scene: a "#" background with four parts, an overlay, five line-up characters with
// two part layers each, and four objects on each of the three object layers.
//
// The third benchmark measures the demo's start-up to its first composed frame, headless, in
// thread CPU time, without the glyph table (the message font's table is built or read by the
// text subsystem): bench_frame --benchmark_filter=Startup with TOVA_DEMO_DIR naming the built
// demo game folder (default build/demo-game).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions.h"
#include "app/engine.h"
#include "app/load_settings.h"
#include "app/run_frame.h"
#include "app/startup.h"
#include "archive/archive_name.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/settings_store.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "text/font_set_choice.h"

namespace {

using namespace tova;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Spec {
  int width, height;
  bool sprite;  // an opaque figure with a soft edge on a transparent ground
};

// The busy scene's pictures, drawn procedurally.
const std::map<std::string, Spec>& Pictures() {
  static const std::map<std::string, Spec> pictures = {
      {"BASE", {kWidth, kHeight, false}},   {"TREE", {420, 520, true}},   {"BENCH", {320, 150, true}},
      {"LAMP", {90, 380, true}},            {"BUSH", {300, 200, true}},   {"OVERLAY", {kWidth, kHeight, true}},
      {"BODY", {440, 680, true}},           {"FACE", {160, 100, true}},   {"EXTRA", {140, 80, true}},
      {"OBJECT", {96, 96, true}},
  };
  return pictures;
}

std::optional<PictureBuffer> LoadSynthetic(Engine&, const std::string& name) {
  auto it = Pictures().find(UpperName(name));
  if (it == Pictures().end()) return std::nullopt;
  const Spec& spec = it->second;
  PictureBuffer picture;
  picture.width = spec.width;
  picture.height = spec.height;
  picture.hasAlpha = true;
  picture.bgra.resize(static_cast<size_t>(spec.width) * spec.height * 4);
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      uint8_t* p = picture.bgra.data() + (static_cast<size_t>(y) * spec.width + x) * 4;
      p[0] = static_cast<uint8_t>(x * 3 + y);
      p[1] = static_cast<uint8_t>(x ^ y);
      p[2] = static_cast<uint8_t>(y * 5 + name.size());
      int alpha = 255;
      if (spec.sprite) {
        // An ellipse filling the picture, with a soft edge two pixels wide.
        const double dx = (x - spec.width / 2.0) / (spec.width / 2.0), dy = (y - spec.height / 2.0) / (spec.height / 2.0);
        const double d = (1.0 - (dx * dx + dy * dy)) * spec.width / 4.0;
        alpha = d <= 0 ? 0 : d >= 2 ? 255 : static_cast<int>(d * 127);
      }
      p[3] = static_cast<uint8_t>(alpha);
    }
  }
  return picture;
}

struct BusyScene {
  platform::HeadlessPlatform platform;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::vector<uint8_t>> floorSources;  // one source row block per draw
  std::vector<std::pair<size_t, size_t>> floorRows;  // (row bytes, rows) per draw
  std::vector<uint8_t> floorTarget = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4);

  BusyScene() {
    platform::WindowSetup setup;
    setup.width = kWidth;
    setup.height = kHeight;
    platform.Init(setup);
    Engine& e = *engine;
    e.platform = &platform;
    e.state.screenWidth = kWidth;
    e.state.screenHeight = kHeight;
    e.state.gameMode = kModeStory;
    e.scene.calls.loadPicture = LoadSynthetic;
    ExpandDefinitions(e, {"#RULE_BG2", "#PARK", "BASE", "TREE,60,110", "BENCH,700,480", "LAMP,1080,260", "BUSH,400,500"},
                      DefinitionKind::Backgrounds);
    ExpandDefinitions(e, {"#RULE_SPR2", "#CH", "BODY", "FACE,140,140", "EXTRA,250,40"}, DefinitionKind::Characters);
    DefaultLineupPositions(kWidth, &e.vars.s[svar::kPositions]);
    SetBackground(e, "#PARK", -1);
    SetOverlay(e, "OVERLAY", -1);
    std::string names[5] = {"#CH", "#CH", "#CH", "#CH", "#CH"};
    ShowLineup(e, 5, names, -1);
    for (int i = 0; i < 12; ++i) {
      SetObject(e, i, "OBJECT", 40 + 100 * i, 60 + 40 * (i % 4));
      ObjectField(e, i, kObjectLayer) = 1 + i % 3;
    }
    AddFloor(kWidth, kHeight);                       // background
    for (const char* part : {"TREE", "BENCH", "LAMP", "BUSH"}) AddFloor(Pictures().at(part).width, Pictures().at(part).height);
    AddFloor(kWidth, kHeight);                       // overlay
    for (int i = 0; i < 5; ++i) {
      AddFloor(440, kHeight - 40);                    // the body, clipped at the bottom edge
      AddFloor(160, 100);
      AddFloor(140, 80);
    }
    for (int i = 0; i < 12; ++i) AddFloor(96, 96);
  }

  void AddFloor(int width, int height) {
    floorRows.emplace_back(static_cast<size_t>(width) * 4, static_cast<size_t>(height));
    floorSources.emplace_back(static_cast<size_t>(width) * height * 4, static_cast<uint8_t>(floorSources.size()));
  }

  // The memcpy of every draw's rows into the screen-size target.
  void Floor() {
    for (size_t i = 0; i < floorRows.size(); ++i) {
      const auto [rowBytes, rows] = floorRows[i];
      const uint8_t* from = floorSources[i].data();
      for (size_t y = 0; y < rows; ++y) std::memcpy(floorTarget.data() + y * kWidth * 4, from + y * rowBytes, rowBytes);
    }
    benchmark::DoNotOptimize(floorTarget.data());
  }

  size_t FloorBytes() const {
    size_t total = 0;
    for (const auto& [rowBytes, rows] : floorRows) total += rowBytes * rows;
    return total;
  }
};

// Every frame differs from the one before (a slot moves by one pixel), so each is rasterised.
void BM_ComposeBusyFrame(benchmark::State& state) {
  BusyScene scene;
  Engine& e = *scene.engine;
  platform::Renderer& renderer = scene.platform.renderer();
  double composeSeconds = 0, floorSeconds = 0;
  int frame = 0;
  for (auto _ : state) {
    SVar(e, svar::kLineupOffsetX) = (frame++ & 1) * 256;
    const double t0 = ThreadSeconds();
    ComposeFrame(e);
    benchmark::DoNotOptimize(renderer.BackBufferPixels());
    renderer.FinishFrame();
    const double t1 = ThreadSeconds();
    scene.Floor();
    const double t2 = ThreadSeconds();
    composeSeconds += t1 - t0;
    floorSeconds += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floorSeconds / n * 1e6;
  state.counters["ratio"] = composeSeconds / floorSeconds;
  state.counters["MB_per_frame"] = static_cast<double>(scene.FloorBytes()) / 1e6;
}
BENCHMARK(BM_ComposeBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame equal to the last one: the renderer skips rasterising it.
void BM_ComposeUnchangedFrame(benchmark::State& state) {
  BusyScene scene;
  platform::Renderer& renderer = scene.platform.renderer();
  for (auto _ : state) {
    ComposeFrame(*scene.engine);
    renderer.FinishFrame();
  }
}
BENCHMARK(BM_ComposeUnchangedFrame)->Unit(benchmark::kMicrosecond);

// The start-up sequence with the message font chosen but its glyph table left out.
void PrepareFontWithoutTable(Engine& engine) {
  const GameConfig& config = engine.config;
  engine.startup.fontList = BuildFontList();
  const FontChoice choice = ChooseMessageFont(config.fontKind, config.preferUiFont, config.fontSize, config.fontAdjust,
                                              config.fontName, engine.startup.fontList);
  engine.text.fontSpec.faceName = choice.faceName;
  engine.text.fontSpec.size = choice.size;
}

void BM_DemoStartupToFirstFrame(benchmark::State& state) {
  const char* dir = std::getenv("TOVA_DEMO_DIR");
  const std::string folder = dir != nullptr ? dir : "build/demo-game";
  const std::string previous = platform::CurrentDirectory();
  if (!platform::ChangeDirectory(folder)) {
    state.SkipWithError("no demo game folder (set TOVA_DEMO_DIR)");
    return;
  }
  const std::string settingsRoot = previous + "/.bench-settings";
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    platform::SettingsStore settings(settingsRoot);
    platform::HeadlessPlatform platform;
    auto engine = std::make_unique<Engine>();
    engine->platform = &platform;
    engine->settings = &settings;
    engine->startup.calls.prepareMessageFont = PrepareFontWithoutTable;
    LoadSettings(*engine, settings);
    platform::WindowSetup setup;
    setup.width = engine->state.screenWidth;
    setup.height = engine->state.screenHeight;
    platform.Init(setup);
    RunStartup(*engine);
    RunFrame(*engine);
    benchmark::DoNotOptimize(platform.renderer().BackBufferPixels());
    state.SetIterationTime(ThreadSeconds() - t0);
    if (engine->state.quitRequested) state.SkipWithError("the start-up failed");
  }
  platform::ChangeDirectory(previous);
}
BENCHMARK(BM_DemoStartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
