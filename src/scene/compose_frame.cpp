// ComposeFrame: the whole game screen, back to front.
#include "app/engine.h"
#include "scene/compose.h"
#include "scene/compose_steps.h"
#include "scene/scene_vars.h"

namespace tova {

namespace {

// Step 6: the scene, back to front.
void DrawScene(Engine& engine) {
  engine.scene.calls.shakeStep(engine);
  const DrawOrigin origin = SceneOrigin(engine);
  DrawBackgroundLayer(engine, origin);
  DrawOverlayAt(engine, 1, origin);
  DrawObjectLayer(engine, 1);
  DrawCharacters(engine, origin);
  DrawOverlayAt(engine, 0, origin);
  DrawObjectLayer(engine, 2);
}

// Step 8: the click-wait icon while the story waits for a click.
void DrawClickWaitStep(Engine& engine) {
  const EngineState& state = engine.state;
  engine.platform->renderer().SetBlendMode(platform::BlendMode::Alpha, 255);
  if (state.systemScreen == kScreenNone && state.gameMode == kModeStory && state.waitState != kWaitNone &&
      !state.skipMode) {
    engine.scene.calls.drawClickWait(engine);
  }
}

// Step 10: system screens, the confirmation dialog and the system menu.
void DrawSystemLayers(Engine& engine) {
  SceneCalls& calls = engine.scene.calls;
  calls.drawSystemScreen(engine);
  if (engine.state.dialogActive) calls.drawDialog(engine);
  calls.drawSystemMenu(engine);
}

// Step 12: black bars where the display is wider or taller than the game screen.
void DrawLetterboxBars(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  const int lbx = engine.state.letterboxX, lby = engine.state.letterboxY;
  const int w = renderer.screenWidth(), h = renderer.screenHeight();
  const platform::Rgb black{0, 0, 0};
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  if (lbx != 0) {
    renderer.DrawBox(0, 0, lbx, h, black, true);
    renderer.DrawBox(w - lbx, 0, w, h, black, true);
  }
  if (lby != 0) {
    if (!engine.scene.calls.systemMenuOpen(engine)) renderer.DrawBox(0, 0, w, lby, black, true);
    renderer.DrawBox(0, h - lby, w, h, black, true);
  }
}

enum class Next { Scene, SystemScreens, Finish };

// Steps 3 to 5: what owns the frame before the scene.
Next DrawOwner(Engine& engine) {
  SceneCalls& calls = engine.scene.calls;
  const EngineState& state = engine.state;
  if (calls.drawMovie(engine)) return Next::Finish;
  if (state.systemScreen == kScreenPanic) {
    calls.drawPanic(engine);
    return Next::Finish;
  }
  switch (state.gameMode) {
    case kModeClickMap:
      calls.drawClickMap(engine);
      return Next::SystemScreens;
    case kModeMap:
      calls.drawMapScreen(engine);
      return Next::SystemScreens;
    case kModeViewer:
      calls.drawViewer(engine);
      return Next::SystemScreens;
    case kModeStaffRoll:
      calls.drawStaffRoll(engine);
      return Next::Finish;
    default:
      return Next::Scene;
  }
}

}  // namespace

DrawOrigin ScreenOrigin(const Engine& engine) { return {engine.state.letterboxX, engine.state.letterboxY}; }

DrawOrigin SceneOrigin(const Engine& engine) {
  return {engine.state.letterboxX + engine.scene.shakeX, engine.state.letterboxY + engine.scene.shakeY};
}

int ComposeFrame(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  SceneCalls& calls = engine.scene.calls;
  EngineState& state = engine.state;
  if (state.systemScreen == kScreenHistory) calls.refreshHistoryLayer(engine);
  renderer.SetDrawTarget(platform::kBackBuffer);
  renderer.Clear();
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);

  Next next = DrawOwner(engine);
  if (next == Next::Scene) {
    DrawScene(engine);
    if (state.systemScreen != kScreenBacklog) calls.drawMessageWindow(engine);
    DrawClickWaitStep(engine);
    DrawObjectLayer(engine, 3);
    DrawOverlayAt(engine, 2, SceneOrigin(engine));
    if (state.systemScreen == kScreenHistory) {
      next = Next::Finish;
    } else {
      if (state.gameMode == kModeChoice) calls.drawChoices(engine);
      next = Next::SystemScreens;
    }
  }
  if (next == Next::SystemScreens) {
    DrawSystemLayers(engine);
    if (calls.transitionRunning(engine)) calls.transitionStep(engine);
  }
  DrawLetterboxBars(engine);
  state.lagFrames = 0;
  return 0;
}

void ComposeFrameCall(Engine& engine) { ComposeFrame(engine); }

}  // namespace tova
