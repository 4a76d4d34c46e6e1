// The system menu's cost on a 1280 x 720 game, in thread CPU time: opening the pop-up (its item
// texts drawn once into pictures) and one frame of drawing the open pop-up and the open top bar
// over the back buffer. The pop-up must show within the frame after the right click.
#include <benchmark/benchmark.h>

#include "app/engine.h"
#include "platform/headless.h"
#include "screens/system_menu.h"
#include "text/small_font.h"

namespace {

using namespace tova;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct MenuBench {
  platform::HeadlessPlatform platform;
  Engine engine;
  SystemMenu* menu = nullptr;

  MenuBench() {
    platform::WindowSetup setup;
    setup.width = kWidth;
    setup.height = kHeight;
    platform.Init(setup);
    engine.platform = &platform;
    engine.state.screenWidth = kWidth;
    engine.state.screenHeight = kHeight;
    engine.state.gameMode = kModeStory;
    engine.config.saveScreen.quickSavePage = 10;
    PlayContext(engine) = 1;
    static const SmallFont font = BuildSmallFont();
    engine.startup.smallFont = font;
    engine.state.mouseX = 640;
    engine.state.mouseY = 360;
    menu = static_cast<SystemMenu*>(Overlay(engine, kOverlaySystemMenu));
  }
};

void BM_PopUpOpen(benchmark::State& state) {
  MenuBench bench;
  for (auto _ : state) {
    bench.menu->Open(bench.engine, kMenuPopUp);
    bench.menu->Close(bench.engine);
  }
}
BENCHMARK(BM_PopUpOpen)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void DrawOpen(benchmark::State& state, int kind) {
  MenuBench bench;
  bench.engine.state.mouseY = kind == kMenuBar ? 5 : 360;
  bench.menu->Open(bench.engine, kind);
  bench.engine.state.mouseX += 10;
  bench.engine.state.mouseY += kind == kMenuBar ? 0 : 25;  // over an item
  bench.menu->Hover(bench.engine);
  for (auto _ : state) {
    bench.menu->Draw(bench.engine);
    benchmark::DoNotOptimize(bench.platform.renderer().BackBufferPixels());
  }
}

void BM_PopUpFrame(benchmark::State& state) { DrawOpen(state, kMenuPopUp); }
void BM_TopBarFrame(benchmark::State& state) { DrawOpen(state, kMenuBar); }
BENCHMARK(BM_PopUpFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TopBarFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
