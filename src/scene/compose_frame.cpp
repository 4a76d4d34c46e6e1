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

// Step 10: the open system screen, the confirmation panel and the system menu.
void DrawSystemLayers(Engine& engine) {
  const EngineState& state = engine.state;
  if (Screen* screen = SystemScreenOf(engine, state.systemScreen)) screen->Draw(engine);
  if (state.dialogActive) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->Draw(engine);
  }
  if (OverlayShowing(engine, kOverlaySystemMenu)) Overlay(engine, kOverlaySystemMenu)->Draw(engine);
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
    if (!OverlayShowing(engine, kOverlaySystemMenu)) renderer.DrawBox(0, 0, w, lby, black, true);
    renderer.DrawBox(0, h - lby, w, h, black, true);
  }
}

enum class Next { Scene, SystemScreens, Finish };

// Steps 3 to 5: what owns the frame before the scene: a movie, a screen of the whole frame
// (the panic picture, the staff roll), or a mode drawn in place of the scene (click map, map
// screen, viewer).
Next DrawOwner(Engine& engine) {
  const EngineState& state = engine.state;
  if (engine.scene.calls.drawMovie(engine)) return Next::Finish;
  Screen* screen = SystemScreenOf(engine, state.systemScreen);
  if (screen != nullptr && screen->Layer() == ScreenLayer::kWholeFrame) {
    screen->Draw(engine);
    return Next::Finish;
  }
  Screen* mode = ModeScreenOf(engine, state.gameMode);
  if (mode == nullptr) return Next::Scene;
  switch (mode->Layer()) {
    case ScreenLayer::kWholeFrame:
      mode->Draw(engine);
      return Next::Finish;
    case ScreenLayer::kInsteadOfScene:
      mode->Draw(engine);
      return Next::SystemScreens;
    default:
      return Next::Scene;
  }
}

// The mode drawn over the scene (the choice), if any.
Screen* ModeOverScene(Engine& engine) {
  Screen* mode = ModeScreenOf(engine, engine.state.gameMode);
  return mode != nullptr && mode->Layer() == ScreenLayer::kOverScene ? mode : nullptr;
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
      if (Screen* mode = ModeOverScene(engine)) mode->Draw(engine);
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
