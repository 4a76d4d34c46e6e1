// Typing message text: the cost of one frame while a full page (four lines of 34 full-width
// characters at 28 points, the demo's layout) is typed at the default speed, with and without
// drawing the window and its glyphs into the back buffer, and a frame showing a finished page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/engine.h"
#include "platform/headless.h"
#include "platform/sjis.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/message_text.h"
#include "text/window_draw.h"
#include "text/window_pictures.h"

namespace {

using namespace tova;

constexpr int kLines = 4;

// One engine with a real message font, shared by the benchmarks (the font takes seconds).
struct Bench {
  platform::HeadlessPlatform platform;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::string lines[kLines];
  int next = 0;

  Bench() {
    platform::WindowSetup setup;
    setup.width = 1280;
    setup.height = 720;
    platform.Init(setup);
    engine->platform = &platform;
    engine->state.gameMode = kModeStory;
    FontSpec spec{kFaceGothic, 28, false, GlyphRasterizer::Outline};
    engine->text.fontSpec = spec;
    engine->text.fontSet = RenderFontSet(spec);
    engine->text.speed = 2;
    Variables& v = engine->vars;
    v.s[1] = 1;
    v.s[14] = 1;
    v.s[16] = 60;
    v.s[30] = 0xFFFFFFFF;
    v.s[184] = 0, v.s[185] = 500, v.s[186] = 130, v.s[187] = 40;
    v.s[188] = 1020, v.s[189] = 160, v.s[190] = 34, v.s[191] = 4, v.s[192] = 30, v.s[193] = 40;
    v.g[67] = 200;
    // 34 full-width characters: one full line.
    const std::string utf8 = "夏の終わりの風が、川沿いの道をゆっくりと吹き抜けていく。遠くで鳴る風";
    engine->window.window = MakeFilledPicture(*engine, 1280, 220, 20, 30, 60, 200);
    for (std::string& line : lines) line = platform::Utf8ToSjis(utf8).value_or("");
  }

  // One frame of typing: the next line starts when one ends; a full page starts over.
  void TypeFrame() {
    TextState& text = engine->text;
    if (text.typingState == kTypingIdle && !text.hasPending) {
      if (next == kLines) {
        ClearPage(*engine);
        next = 0;
      }
      StartLine(*engine, lines[next++], 0xFFFFFFFF);
      return;
    }
    TickText(*engine);
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_TypingFrame(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) b.TypeFrame();
}
BENCHMARK(BM_TypingFrame)->Unit(benchmark::kMicrosecond);

void BM_TypingFrameDrawn(benchmark::State& state) {
  Bench& b = Shared();
  platform::Renderer& renderer = b.platform.renderer();
  for (auto _ : state) {
    b.TypeFrame();
    renderer.Clear();
    DrawMessageWindow(*b.engine);
    renderer.FinishFrame();
  }
}
BENCHMARK(BM_TypingFrameDrawn)->Unit(benchmark::kMicrosecond);

// The finished page redrawn every frame, 136 glyphs; the window's opacity changes every frame
// so the renderer cannot skip the frame as unchanged.
void BM_FullPageDrawn(benchmark::State& state) {
  Bench& b = Shared();
  ClearPage(*b.engine);
  b.next = 0;
  b.engine->text.speed = 0;
  for (const std::string& line : b.lines) StartLine(*b.engine, line, 0xFFFFFFFF);
  b.engine->text.speed = 2;
  platform::Renderer& renderer = b.platform.renderer();
  int alpha = 0;
  for (auto _ : state) {
    b.engine->vars.g[67] = 100 + (alpha++ & 63);
    renderer.Clear();
    DrawMessageWindow(*b.engine);
    renderer.FinishFrame();
  }
  state.counters["glyphs"] = b.engine->text.glyphs.count;
}
BENCHMARK(BM_FullPageDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
