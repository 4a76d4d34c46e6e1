// The system menu's and the configuration screen's cost on a 1280 x 720 game, in process CPU
// time: opening the pop-up (its item texts drawn once into pictures), one frame of drawing the
// open pop-up and the open top bar over the back buffer, and one frame of the configuration
// screen (background, lit items, hover, knobs) on the demo's layout with screen-size sheets,
// alone and with the font chooser open over it.
// Each must show within the frame after the click; the configuration screen's frame should
// stay under 2 ms.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/engine.h"
#include "platform/headless.h"
#include "platform/sjis.h"
#include "screens/config_screen.h"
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

// Opaque screen-size sheets and a 20 x 30 knob, as the demo's pictures are.
std::optional<PictureBuffer> LoadSheet(Engine&, const std::string& name) {
  PictureBuffer picture;
  const bool knob = name == "sys_cfg3";
  picture.width = knob ? 20 : kWidth;
  picture.height = knob ? 30 : kHeight;
  picture.hasAlpha = knob;
  picture.bgra.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
  for (size_t i = 0; i < picture.bgra.size(); i += 4) {
    picture.bgra[i] = static_cast<uint8_t>(i * 7 + name.size());
    picture.bgra[i + 1] = static_cast<uint8_t>(i >> 5);
    picture.bgra[i + 2] = 90;
    picture.bgra[i + 3] = 255;
  }
  return picture;
}

// The configuration screen on the demo's layout, open with the pointer on the master volume.
ConfigScreen* OpenConfigScreen(MenuBench& bench) {
  Engine& engine = bench.engine;
  engine.scene.calls.loadPicture = LoadSheet;
  ConfigScreenLayout& layout = engine.config.configScreen;
  const ConfigRect rects[] = {{360, 120, 480, 160}, {500, 120, 620, 160}, {640, 120, 760, 160}};
  for (int i = 0; i < 3; ++i) layout.rects[i] = rects[i];
  layout.rects[11] = {360, 180, 480, 220};
  layout.rects[12] = {500, 180, 620, 220};
  for (int i = 0; i < 3; ++i) layout.rects[14 + i] = {360 + 110 * i, 240, 460 + 110 * i, 280};
  for (int i = 0; i < 4; ++i) layout.rects[19 + i] = {250, 370 + 50 * i, 310, 400 + 50 * i};
  for (int i = 0; i < 5; ++i) layout.rects[23 + i] = {360, 320 + 50 * i, 760, 350 + 50 * i};
  layout.rects[29] = {840, 320, 1240, 350};
  layout.rects[71] = {840, 370, 1240, 400};
  layout.rects[81] = {840, 420, 1240, 450};
  layout.rects[73] = {880, 480, 980, 520};
  layout.rects[74] = {1000, 480, 1100, 520};
  layout.rects[64] = {1000, 640, 1120, 690};
  layout.rects[65] = {1140, 640, 1260, 690};
  layout.arrows = {{-36, 0}, {408, 0}, {28, 30}};
  auto* screen = static_cast<ConfigScreen*>(SystemScreenOf(engine, kScreenConfig));
  engine.state.mouseX = 500;
  engine.state.mouseY = 335;
  screen->Open(engine, 1);
  return screen;
}

void BM_ConfigScreenFrame(benchmark::State& state) {
  MenuBench bench;
  ConfigScreen* screen = OpenConfigScreen(bench);
  for (auto _ : state) {
    screen->Draw(bench.engine);
    benchmark::DoNotOptimize(bench.platform.renderer().BackBufferPixels());
  }
}
BENCHMARK(BM_ConfigScreenFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same with the font chooser open over it, listing 100 fonts (three columns of 16). Still:
// the pointer rests on a name. Moving: it goes to another name every frame, so the panel's
// words are drawn again each time (the worst case).
void ConfigScreenWithChooser(benchmark::State& state, bool moving) {
  MenuBench bench;
  Engine& engine = bench.engine;
  engine.config.configScreen.rects[30] = {880, 540, 1000, 580};
  for (int i = 0; i < 100; ++i) {
    engine.startup.fontList.push_back(platform::Utf8ToSjis("フォント名 " + std::to_string(i)).value_or(""));
  }
  ConfigScreen* screen = OpenConfigScreen(bench);
  engine.state.mouseX = 900;
  engine.state.mouseY = 560;
  screen->Press(engine, platform::kMouseLeft);
  if (!screen->fontChooser().open()) {
    state.SkipWithError("the font chooser did not open");
    return;
  }
  const ChooserLayout& layout = screen->fontChooser().layout();
  engine.state.mouseX = layout.x + 20;
  engine.state.mouseY = layout.y + 45;
  screen->Hover(engine);
  int row = 0;
  for (auto _ : state) {
    if (moving) {
      row = (row + 1) % 16;
      engine.state.mouseY = layout.y + 40 + 20 * row;
      screen->Hover(engine);
    }
    screen->Draw(engine);
    benchmark::DoNotOptimize(bench.platform.renderer().BackBufferPixels());
  }
}

void BM_ConfigScreenFontChooserFrame(benchmark::State& state) { ConfigScreenWithChooser(state, false); }
void BM_ConfigScreenFontChooserHoverFrame(benchmark::State& state) { ConfigScreenWithChooser(state, true); }
BENCHMARK(BM_ConfigScreenFontChooserFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConfigScreenFontChooserHoverFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
