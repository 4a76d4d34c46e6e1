// The log window with a full backlog (300 entries, each two lines with a speaker and a voice) at
// 1280 x 720 in the demo's layout: opening it (display lines, text area, first drawing) and one
// frame that scrolls a line and draws the window into the back buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/engine.h"
#include "platform/headless.h"
#include "platform/sjis.h"
#include "screens/log_window.h"
#include "text/font_set.h"
#include "text/font_set_choice.h"
#include "text/window_pictures.h"

namespace {

using namespace tova;

// Shared fixture for both benchmarks: a headless 1280 x 720 engine in story mode with a 24-point
// outline gothic font, the backlog layout, solid part pictures and a 300-entry backlog, plus the
// backlog screen looked up from the engine.
struct Bench {
  platform::HeadlessPlatform platform;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  LogWindowScreen* log = nullptr;

  Bench() {
    platform::WindowSetup setup;
    setup.width = 1280;
    setup.height = 720;
    platform.Init(setup);
    Engine& e = *engine;
    e.platform = &platform;
    e.state.gameMode = kModeStory;
    FontSpec spec{kFaceGothic, 24, false, GlyphRasterizer::Outline};
    e.text.fontSpec = spec;
    e.text.fontSet = RenderFontSet(spec);
    e.vars.s[1] = 1;
    e.vars.s[34] = static_cast<int>(0xFFFFFFFF);
    e.config.messageFontSize = 24;
    e.window.backlogPitchX = 30;
    BacklogLayout& l = e.config.backlog;
    l.bar = {1180, 80};
    l.thumbTravelStart = 40;
    l.thumbTravelLength = 480;
    l.downButtonY = 560;
    l.textArea = {1000, 560};
    l.textPosition = {140, 80};
    l.linePitch = 40;
    l.voiceIconX = 80;
    l.entryGap = 1;
    // One {width, height} pair per backlog part, so kBacklogParts must not exceed these eight
    // rows; every part becomes a solid picture of that size in the same colour.
    const int sizes[][2] = {{40, 680}, {40, 60}, {40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 36}, {40, 36}};
    for (int i = 0; i < kBacklogParts; ++i) {
      e.window.backlogParts[i] = MakeFilledPicture(e, sizes[i][0], sizes[i][1], 90, 120, 200, 255);
    }
    // If a conversion fails, value_or leaves an empty string, so an entry would carry little more
    // than the newline between the two lines.
    const std::string first = platform::Utf8ToSjis("「こんにちは！　今日はいろんな音を聞かせてあげるね」").value_or("");
    const std::string second = platform::Utf8ToSjis("空が暗くなって、雨が降りはじめた。").value_or("");
    // Speaker and voiceList are set before each AddBacklogEntry, giving every entry the same
    // speaker and its own voice name, V_A0 through V_A299.
    for (int i = 0; i < 300; ++i) {
      e.text.backlog.speaker = platform::Utf8ToSjis("陽向").value_or("");
      e.text.backlog.voiceList = "V_A" + std::to_string(i);
      AddBacklogEntry(e.text.backlog, first + "\n" + second, "BG_MEADOW", "");
    }
    // The screen is looked up first and InstallScreens runs only when it is not there yet,
    // followed by a second lookup.
    log = static_cast<LogWindowScreen*>(SystemScreenOf(e, kScreenBacklog));
    if (log == nullptr) {
      InstallScreens(e);
      log = static_cast<LogWindowScreen*>(SystemScreenOf(e, kScreenBacklog));
    }
  }
};

// Function-local static: the fixture is built on the first call and reused by both benchmarks, so
// filling the backlog is never part of a timed loop.
Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_OpenLogWindow(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    // Only Open is timed; Close runs with timing paused so that each iteration opens the window
    // from a closed state.
    b.log->Open(*b.engine, 0);
    state.PauseTiming();
    b.log->Close(*b.engine);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLogWindow)->Unit(benchmark::kMillisecond);

void BM_ScrolledFrame(benchmark::State& state) {
  Bench& b = Shared();
  Engine& e = *b.engine;
  b.log->Open(e, 0);
  int direction = 1;
  for (auto _ : state) {
    // Direction flips to -1 once pos passes 200 and back to 1 at 1 or below, so the frames bounce
    // through the backlog; for example, from pos 0 the window scrolls down until pos reaches 201.
    if (b.log->pos() > 200) direction = -1;
    if (b.log->pos() <= 1) direction = 1;
    b.log->Scroll(e, direction);
    b.log->Draw(e);
  }
  // Reports how many display lines the open window holds, read before Close.
  state.counters["lines"] = static_cast<double>(b.log->lines().size());
  b.log->Close(e);
}
BENCHMARK(BM_ScrolledFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
