// The viewer's gallery at 1280 x 720: opening a page of twelve thumbnails whose pictures are not
// cached, so that every thumbnail, the page background, its lit sheet and the locked plate are
// decoded from their packed form (as from the picture archive) and made into graphics, after the
// layout script is read and the item states are built.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "archive/load_script_image.h"
#include "archive/packed_picture.h"
#include "archive/packed_picture_encode.h"
#include "platform/headless.h"
#include "screens/viewer_calls.h"
#include "screens/viewer_screen.h"
#include "script/compiled_script.h"
#include "script/compiler.h"

namespace {

using namespace tova;

constexpr int kThumbnails = 12;

std::string ViewSource() {
  std::string s =
      "#RULE_VIEWER\n:VIEW_1\n{\nTYPE:0\nGRA:BASE,LIT\nTHM_SIZE:240,135\nPLATE:LOCK\nPER_NUM:DIGITS\nPER_POS:1100,20\n";
  for (int k = 1; k <= kThumbnails; ++k) {
    s += std::to_string(k) + ":" + std::to_string(40 + (k - 1) % 4 * 300) + "," + std::to_string(60 + (k - 1) / 4 * 200) + "\n";
  }
  s += "EXIT:1100,640,1260,700\nSET:1\n}\n{\n";
  for (int k = 1; k <= kThumbnails; ++k) s += std::to_string(k) + ":TH" + std::to_string(k) + ",CG" + std::to_string(k) + "\n";
  return s + "}\n";
}

// A picture with some texture, so that it packs as a drawn picture would rather than as one colour.
std::vector<uint8_t> Packed(int w, int h, int seed) {
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
      const unsigned n = (x * 7 + y * 13 + seed * 31) ^ (x * y);
      p[0] = static_cast<uint8_t>(x + seed * 20);
      p[1] = static_cast<uint8_t>(y * 2 + (n & 7));
      p[2] = static_cast<uint8_t>(128 + ((x / 16 + y / 16 + seed) & 1) * 60);
      p[3] = 255;
    }
  }
  return EncodePackedPicture(w, h, bgra.data()).value_or(std::vector<uint8_t>{});
}

struct Bench {
  platform::HeadlessPlatform platform;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::map<std::string, std::vector<uint8_t>> packed;
  std::vector<uint8_t> view;
  ViewerScreen* viewer = nullptr;

  static std::optional<PictureBuffer> Decode(void* self, Engine&, const std::string& name) {
    auto& pictures = static_cast<Bench*>(self)->packed;
    auto it = pictures.find(name);
    if (it == pictures.end()) return std::nullopt;
    return DecodePackedPicture(it->second.data(), it->second.size());
  }
  static std::optional<ScriptImage> Fetch(void* self, Engine&, const std::string&) {
    ScriptImage image;
    image.bytes = static_cast<Bench*>(self)->view;
    image.length = image.bytes.size();
    image.bytes.resize(image.length + 256, 0);
    return image;
  }

  Bench() {
    platform::WindowSetup setup;
    setup.width = 1280;
    setup.height = 720;
    platform.Init(setup);
    Engine& e = *engine;
    e.platform = &platform;
    e.state.screenWidth = 1280;
    e.state.screenHeight = 720;
    e.state.gameMode = kModeStory;
    packed["BASE"] = Packed(1280, 720, 1);
    packed["LIT"] = Packed(1280, 720, 2);
    packed["LOCK"] = Packed(240, 135, 3);
    packed["DIGITS"] = Packed(24, 320, 4);
    for (int k = 1; k <= kThumbnails; ++k) packed["TH" + std::to_string(k)] = Packed(240, 135, 10 + k);
    ScriptCompiler compiler;
    compiler.LoadGlobalDefines({});
    CompiledScript script;
    std::vector<CompileError> errors;
    compiler.Compile(SplitSourceLines(ViewSource()), script, errors);
    view = WriteCompiledFile(script);
    e.script.calls.fetchScript = {Fetch, this};
    e.scene.calls.loadPicture = {Decode, this};
    InstallViewerCalls(e);
    LoadViewCatalogue(e);
    viewer = ViewerOf(e);
    // Every picture seen, so that every slot shows its thumbnail.
    for (int k = 1; k <= kThumbnails; ++k) viewer->MarkSeen(e, "CG" + std::to_string(k));
  }
};

void BM_OpenGalleryPage(benchmark::State& state) {
  static Bench b;
  Engine& e = *b.engine;
  for (auto _ : state) {
    b.viewer->OpenView(e, 1);
    state.PauseTiming();
    if (e.state.gameMode != kModeViewer || b.viewer->items().pages.empty()) state.SkipWithError("the view did not open");
    b.viewer->Close(e);
    e.platform->renderer().DeleteAllGraphics();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenGalleryPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
