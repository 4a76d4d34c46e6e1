// Transitions at 1280 x 720: one whole frame (background picture composed, snapshot drawn over
// it, rasterised) of a cross-fade and of full-screen rule wipes, and the start of a transition
// with a procedural mask (capture, mask, rule graphic). A frame has 16.7 ms at 60 Hz.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/engine.h"
#include "platform/headless.h"
#include "scene/compose.h"
#include "scene/rule_mask.h"
#include "scene/scene_layers.h"
#include "scene/transition.h"

namespace {

using namespace tova;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Pictures of the screen size: a busy colour picture, and a grey ramp for the rule.
std::optional<PictureBuffer> Load(Engine&, const std::string& name) {
  PictureBuffer p;
  p.width = kWidth;
  p.height = kHeight;
  p.hasAlpha = true;
  p.bgra.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  const bool rule = name == "RULE";
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* px = &p.bgra[(static_cast<size_t>(y) * kWidth + x) * 4];
      if (rule) {
        px[0] = px[1] = px[2] = static_cast<uint8_t>((x * 255 / kWidth + y / 3) & 0xFF);
      } else {
        px[0] = static_cast<uint8_t>(x * 3 + y);
        px[1] = static_cast<uint8_t>(x ^ y);
        px[2] = static_cast<uint8_t>(y * 5 + (name == "B" ? 90 : 0));
      }
      px[3] = 255;
    }
  }
  return p;
}

struct Scene {
  platform::HeadlessPlatform platform;
  Engine engine;

  Scene() {
    platform::WindowSetup setup;
    setup.width = kWidth;
    setup.height = kHeight;
    platform.Init(setup);
    engine.platform = &platform;
    engine.state.screenWidth = kWidth;
    engine.state.screenHeight = kHeight;
    engine.state.gameMode = kModeStory;
    engine.scene.calls.loadPicture = Load;
    SetBackground(engine, "A", -1);
    Frame();
  }
  void Frame() {
    ComposeFrame(engine);
    platform.renderer().FinishFrame();
  }
};

// Frames of a running transition; the counter is put back before it would finish, so every
// frame draws a different level (no frame is skipped as unchanged).
void RunTransitionFrames(benchmark::State& state, int type) {
  Scene scene;
  SetRule(scene.engine, "RULE");
  SetBackground(scene.engine, "B", type);
  TransitionState& t = scene.engine.scene.transition;
  for (auto _ : state) {
    if (t.counter < 40) t.counter = 250;
    scene.Frame();
  }
}

void BM_CrossFadeFrame(benchmark::State& state) { RunTransitionFrames(state, 3); }
void BM_RuleWipeSoftFrame(benchmark::State& state) { RunTransitionFrames(state, 7); }
void BM_RuleWipeHardFrame(benchmark::State& state) { RunTransitionFrames(state, 10); }
void BM_MaskWipeFrame(benchmark::State& state) { RunTransitionFrames(state, 19); }

// Starting a mask transition: capture the screen, build the mask, make the rule graphic.
void BM_StartMaskTransition(benchmark::State& state) {
  Scene scene;
  const int type = static_cast<int>(state.range(0));
  for (auto _ : state) {
    scene.engine.state.rerunScript = 0;
    StartTransition(scene.engine, type);
    EndTransition(scene.engine);
  }
}

}  // namespace

BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleWipeSoftFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleWipeHardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskWipeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMaskTransition)->Arg(15)->Arg(19)->Arg(22)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
