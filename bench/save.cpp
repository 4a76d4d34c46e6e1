// Saving and loading one game on a 1280 x 720 scene with the demo's 128 x 72 thumbnails: the
// slot file built in memory (thumbnail composed on the CPU, header, variable blocks, the global
// file merged), a whole save written to a folder on tmpfs (no disk flush) and on the disk (with
// the flushes of the files and the folder), one load, and the save screen opening on a page of
// ten saves in the demo's layout.
//
// Pictures come from a stand-in for the archives that hands out the demo's sizes (made once, then
// copied, as a decoded picture would be); names the demo has no picture of are not found.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/engine.h"
#include "archive/load_script_image.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/temp_folder.h"
#include "scene/scene_layers.h"
#include "screens/save_data.h"
#include "screens/save_screen.h"
#include "screens/save_state.h"
#include "script/compiled_script.h"
#include "script/script_slots.h"
#include "text/small_font.h"

namespace {

using namespace tova;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct FakeSize {
  const char* name;
  int width, height;
  uint8_t alpha;
};
constexpr FakeSize kFakePictures[] = {
    {"BG", kWidth, kHeight, 255},      {"CHR", 400, 600, 200},            {"sys_tw", 1280, 220, 220},
    {"sys_sv1", kWidth, kHeight, 200}, {"sys_sv2", kWidth, kHeight, 200}, {"sys_sv_on", kWidth, kHeight, 200},
    {"sys_sv3", 560, 100, 230},        {"sys_sv4", 560, 100, 230},        {"sys_sv_latest", 56, 24, 255},
};

std::optional<PictureBuffer> FakePicture(Engine&, const std::string& name) {
  static std::vector<PictureBuffer> made(std::size(kFakePictures));
  for (size_t k = 0; k < std::size(kFakePictures); ++k) {
    const FakeSize& size = kFakePictures[k];
    if (name != size.name) continue;
    PictureBuffer& picture = made[k];
    if (picture.bgra.empty()) {
      picture.width = size.width;
      picture.height = size.height;
      picture.hasAlpha = true;
      picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
      for (size_t i = 0; i < picture.bgra.size(); ++i) picture.bgra[i] = static_cast<uint8_t>(i * 7 + 3);
      for (size_t i = 3; i < picture.bgra.size(); i += 4) picture.bgra[i] = size.alpha;
    }
    return picture;
  }
  return std::nullopt;
}

std::vector<uint8_t>& ScriptBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

std::optional<ScriptImage> FetchScript(Engine&, const std::string&) {
  ScriptImage image;
  image.bytes = ScriptBytes();
  image.length = image.bytes.size();
  image.bytes.resize(image.length + 256, 0);
  return image;
}

struct Bench {
  platform::HeadlessPlatform platform;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();

  explicit Bench(const std::string& folder) {
    platform::WindowSetup setup;
    setup.width = kWidth;
    setup.height = kHeight;
    platform.Init(setup);
    Engine& e = *engine;
    e.platform = &platform;
    e.state.screenWidth = kWidth;
    e.state.screenHeight = kHeight;
    e.state.gameMode = kModeStory;
    e.config.saveScreen.thumbnailSize = {128, 72};
    e.startup.saveFolder = folder;
    e.scene.calls.loadPicture = FakePicture;
    e.script.calls.fetchScript = FetchScript;
    PlayContext(e) = 1;
    CompiledScript script;
    ScriptBytes() = WriteCompiledFile(script);
    LoadScript(e, "BENCH", kStorySlot);
    SetBackground(e, "BG", -1);
    const std::string names[3] = {"CHR", "CHR", "CHR"};
    ShowLineup(e, 3, names, -1);
    for (int i = 0; i < 10000; i += 7) e.vars.v[i] = static_cast<int16_t>(i);
    for (int i = 0; i < 200; ++i) {
      e.text.backlog.text.push_back(std::string(60, 'a'));
      e.text.backlog.scene.push_back("BG");
      e.text.backlog.sprites.push_back("CHR,CHR,CHR");
      e.text.backlog.voices.push_back("");
    }
  }
};

std::string Folder(const char* parent) {
  auto folder = platform::PrivateTempFolder::Create(parent);
  static std::vector<std::unique_ptr<platform::PrivateTempFolder>> keep;
  std::string path = folder ? folder->path() : std::string("/tmp");
  if (folder) keep.push_back(std::move(folder));
  return path;
}

void BM_BuildSlotInMemory(benchmark::State& state) {
  Bench bench(Folder("/tmp"));
  for (auto _ : state) {
    std::optional<SaveBytes> file = BuildSlotFile(*bench.engine);
    SaveBytes global;
    MergeGlobalFile(global, {bench.engine->script.readMarks.get(), nullptr, nullptr}, bench.engine->vars);
    benchmark::DoNotOptimize(file);
    benchmark::DoNotOptimize(global);
  }
}
BENCHMARK(BM_BuildSlotInMemory)->Unit(benchmark::kMillisecond);

void SaveInto(benchmark::State& state, const char* parent) {
  Bench bench(Folder(parent));
  for (auto _ : state) benchmark::DoNotOptimize(SaveGame(*bench.engine, 1));
}
void BM_SaveGameNoFlush(benchmark::State& state) { SaveInto(state, "/dev/shm"); }
void BM_SaveGameWithFlush(benchmark::State& state) { SaveInto(state, "/var/tmp"); }
BENCHMARK(BM_SaveGameNoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameWithFlush)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  Bench bench(Folder("/dev/shm"));
  SaveGame(*bench.engine, 1);
  for (auto _ : state) benchmark::DoNotOptimize(LoadGame(*bench.engine, 1));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The demo's save screen layout: two columns of five 560 x 100 slots, one thumbnail per slot.
void DemoLayout(SaveScreenLayout& layout) {
  layout.slotSize = {560, 100};
  layout.firstSlot = {60, 110};
  layout.slotStep = {600, 110};
  layout.textOrigin = {150, 14};
  layout.dateText = {152, 12};
  layout.timeText = {248, 12};
  layout.titleText = {152, 42};
  layout.tabSize = {60, 40};
  layout.firstTab = {260, 40};
  layout.tabStep = {70, 0};
  layout.thumbnailPerSlot = 1;
  layout.thumbnailPosition = {10, 14};
  layout.columns = 2;
  layout.rows = 5;
  layout.pages = 10;
  layout.autoSavePage = 10;
  layout.quickSavePage = 9;
  layout.titlePitch = 21;
}

// Opening the save screen on a page whose ten slots all hold a save: the screen's pictures
// loaded (three of them the whole screen's size), every slot file of the 200 looked for and its
// label read, and the ten slot images drawn with their labels and thumbnails; then closing it.
// With sheets = 0 the screen has no pictures, which shows what the page itself costs.
void BM_OpenSaveScreenFullPage(benchmark::State& state) {
  Bench bench(Folder("/dev/shm"));
  Engine& e = *bench.engine;
  DemoLayout(e.config.saveScreen);
  e.startup.smallFont = BuildSmallFont();
  e.vars.strings[9] = "\x91\xe6\x88\xea\x8f\xcd\\N\x90\xec\x95\xd3";  // a two-line chapter title
  for (int slot = 1; slot <= 10; ++slot) SaveGame(e, slot);
  if (state.range(0) == 0) {
    e.scene.calls.loadPicture = [](Engine&, const std::string&) -> std::optional<PictureBuffer> { return std::nullopt; };
  }
  auto screen = std::make_unique<SaveLoadScreen>();
  SaveLoadScreen& saveScreen = *screen;
  e.screens.systemScreens[kScreenSaveLoad] = std::move(screen);
  for (auto _ : state) {
    saveScreen.Open(e, kOpenSave);
    benchmark::DoNotOptimize(saveScreen.SlotHasFile(10));
    saveScreen.Close(e);
  }
  if (!saveScreen.SlotHasFile(10)) state.SkipWithError("the page's saves were not found");
}
BENCHMARK(BM_OpenSaveScreenFullPage)->ArgName("sheets")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
