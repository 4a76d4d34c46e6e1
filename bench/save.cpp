// Saving and loading one game on a 1280 x 720 scene with the demo's 128 x 72 thumbnails: the
// slot file built in memory (thumbnail composed on the CPU, header, variable blocks, the global
// file merged), a whole save written to a folder on tmpfs (no disk flush) and on the disk (with
// the flushes of the files and the folder), and one load.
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
#include "screens/save_state.h"
#include "script/compiled_script.h"
#include "script/script_slots.h"

namespace {

using namespace tova;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::optional<PictureBuffer> FakePicture(Engine&, const std::string& name) {
  PictureBuffer picture;
  picture.width = name == "CHR" ? 400 : kWidth;
  picture.height = name == "CHR" ? 600 : kHeight;
  picture.hasAlpha = true;
  picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  for (size_t i = 0; i < picture.bgra.size(); ++i) picture.bgra[i] = static_cast<uint8_t>(i * 7 + 3);
  for (size_t i = 3; i < picture.bgra.size(); i += 4) picture.bgra[i] = name == "CHR" ? 200 : 255;
  return picture;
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

}  // namespace

BENCHMARK_MAIN();
