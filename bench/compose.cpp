// The renderer's drawing operations on 1280 x 720 frames, each beside its floor: a plain
// memcpy of the same destination bytes, timed in the same iterations. Both are timed in thread
// CPU time, so a busy machine does not bill other processes' time to either. The reported time
// is the operation's; "floor_us" is the memcpy's and "ratio" = operation / floor.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/renderer.h"

namespace {

using tova::platform::BlendMode;
using tova::platform::Renderer;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A soft image filled by pixel(x, y, p) writing B, G, R, A to p, made into a graphic.
int MakeGraphic(Renderer& r, int w, int h, const std::function<void(int, int, uint8_t*)>& pixel) {
  int image = r.CreateSoftImage(w, h);
  uint8_t* p = r.SoftImagePixels(image);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixel(x, y, p + (static_cast<size_t>(y) * w + x) * 4);
  }
  int graphic = r.MakeGraphic(image);
  r.DeleteSoftImage(image);
  return graphic;
}

void Picture(int x, int y, uint8_t* p) {
  p[0] = static_cast<uint8_t>(x * 3 + y);
  p[1] = static_cast<uint8_t>(x ^ y);
  p[2] = static_cast<uint8_t>(y * 5);
  p[3] = 255;
}

// A picture with random alpha everywhere: the worst case for the blend kernels.
std::function<void(int, int, uint8_t*)> RandomAlpha() {
  auto rng = std::make_shared<std::mt19937>(7);
  return [rng](int x, int y, uint8_t* p) {
    Picture(x, y, p);
    p[3] = static_cast<uint8_t>((*rng)() & 255);
  };
}

// A character-like picture: an opaque body with a soft two-pixel edge, transparent around it
// (the common case of a full-screen alpha draw).
void Sprite(int x, int y, uint8_t* p) {
  Picture(x, y, p);
  int dx = (x - kWidth / 2) * 3, dy = y - kHeight / 2;
  int d = dx * dx + dy * dy, r = 340 * 340;
  p[3] = d < r - 2000 ? 255 : d < r ? static_cast<uint8_t>((r - d) / 8) : 0;
}

// A glyph-like picture: transparent around a solid disc with a soft one-pixel edge.
void Glyph(int x, int y, uint8_t* p) {
  int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
  p[0] = p[1] = p[2] = 255;
  p[3] = d2 < 81 ? 255 : d2 < 100 ? 128 : 0;
}

// Runs `operation` (drawing into the target graphic) and its memcpy floor once per iteration.
void Measure(benchmark::State& state, const std::function<void()>& operation, const std::function<void()>& floor) {
  double opSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    operation();
    double t1 = ThreadSeconds();
    floor();
    double t2 = ThreadSeconds();
    double op = t1 - t0;
    opSeconds += op;
    floorSeconds += t2 - t1;
    state.SetIterationTime(op);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floorSeconds / n * 1e6;
  state.counters["ratio"] = opSeconds / floorSeconds;
}

// The renderer with a full-screen target graphic to draw into (draws into a graphic run at
// once, so each iteration pays exactly for the draw).
struct Bench {
  Renderer r{kWidth, kHeight};
  int target = r.MakeEmptyGraphic(kWidth, kHeight);
  std::vector<uint8_t> from = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 1);
  std::vector<uint8_t> to = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 2);

  Bench() { r.SetDrawTarget(target); }
  void FullFloor() {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::ClobberMemory();
  }
};

void BM_FullScreenCopy(benchmark::State& state) {
  Bench b;
  int picture = MakeGraphic(b.r, kWidth, kHeight, Picture);
  b.r.SetBlendMode(BlendMode::None, 255);
  Measure(state, [&] { b.r.DrawGraphic(picture, 0, 0, false); }, [&] { b.FullFloor(); });
}

void BM_FullScreenCrossFade(benchmark::State& state) {
  Bench b;
  int picture = MakeGraphic(b.r, kWidth, kHeight, Picture);
  b.r.SetBlendMode(BlendMode::Alpha, 128);
  Measure(state, [&] { b.r.DrawGraphic(picture, 0, 0, false); }, [&] { b.FullFloor(); });
}

void BM_FullScreenAlphaRandom(benchmark::State& state) {
  Bench b;
  int picture = MakeGraphic(b.r, kWidth, kHeight, RandomAlpha());
  b.r.SetBlendMode(BlendMode::Alpha, static_cast<int>(state.range(0)));
  Measure(state, [&] { b.r.DrawGraphic(picture, 0, 0, true); }, [&] { b.FullFloor(); });
}

void BM_FullScreenAlphaSprite(benchmark::State& state) {
  Bench b;
  int picture = MakeGraphic(b.r, kWidth, kHeight, Sprite);
  b.r.SetBlendMode(BlendMode::Alpha, static_cast<int>(state.range(0)));
  Measure(state, [&] { b.r.DrawGraphic(picture, 0, 0, true); }, [&] { b.FullFloor(); });
}

void BM_Glyphs200(benchmark::State& state) {
  Bench b;
  int glyph = MakeGraphic(b.r, 24, 24, Glyph);
  b.r.SetBlendMode(BlendMode::Alpha, static_cast<int>(state.range(0)));
  auto place = [](int i, int& x, int& y) {
    x = 40 + (i % 40) * 28;
    y = 40 + (i / 40) * 32;
  };
  Measure(
      state,
      [&] {
        for (int i = 0; i < 200; ++i) {
          int x, y;
          place(i, x, y);
          b.r.DrawGraphic(glyph, x, y, true);
        }
      },
      [&] {
        for (int i = 0; i < 200; ++i) {
          int x, y;
          place(i, x, y);
          for (int row = 0; row < 24; ++row) {
            size_t offset = (static_cast<size_t>(y + row) * kWidth + x) * 4;
            std::memcpy(b.to.data() + offset, b.from.data() + offset, 24 * 4);
          }
        }
        benchmark::ClobberMemory();
      });
}

void BM_Stretch640To1280(benchmark::State& state) {
  Bench b;
  int picture = MakeGraphic(b.r, 640, 360, Picture);
  b.r.SetBlendMode(BlendMode::None, 255);
  Measure(state, [&] { b.r.DrawStretched(picture, 0, 0, kWidth, kHeight, false); }, [&] { b.FullFloor(); });
}

void BM_RuleWipe(benchmark::State& state) {
  Bench b;
  int snapshot = MakeGraphic(b.r, kWidth, kHeight, Picture);
  // Diagonal bands, as the procedural masks make them.
  int mask = b.r.CreatePaletteImage(kWidth, kHeight);
  uint8_t* m = b.r.SoftImagePixels(mask);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) m[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>((x + y) * 255 / (kWidth + kHeight));
  }
  int rule = b.r.MakeRuleGraphic(mask);
  b.r.SetBlendMode(BlendMode::None, 255);
  Measure(state, [&] { b.r.DrawRuled(snapshot, 0, 0, rule, 128, static_cast<int>(state.range(0))); },
          [&] { b.FullFloor(); });
}

// A whole frame through the back buffer, drawn the same twice: the second is skipped.
void BM_UnchangedFrame(benchmark::State& state) {
  Renderer r(kWidth, kHeight);
  int picture = MakeGraphic(r, kWidth, kHeight, Picture);
  int glyph = MakeGraphic(r, 24, 24, Glyph);
  auto frame = [&] {
    r.SetBlendMode(BlendMode::None, 255);
    r.Clear();
    r.DrawGraphic(picture, 0, 0, false);
    r.SetBlendMode(BlendMode::Alpha, 255);
    for (int i = 0; i < 200; ++i) r.DrawGraphic(glyph, 40 + (i % 40) * 28, 40 + (i / 40) * 32, true);
    return r.FinishFrame();
  };
  frame();
  for (auto _ : state) benchmark::DoNotOptimize(frame());
}

}  // namespace

BENCHMARK(BM_FullScreenCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenCrossFade)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenAlphaRandom)->Arg(255)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenAlphaSprite)->Arg(255)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glyphs200)->Arg(255)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stretch640To1280)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuleWipe)->Arg(64)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
