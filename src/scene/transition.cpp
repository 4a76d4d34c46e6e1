// Starting, stepping and ending scene transitions.
#include "scene/transition.h"

#include "app/engine.h"
#include "app/main_loop.h"
#include "scene/compose.h"
#include "scene/rule_mask.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "scene/transition_draw.h"

namespace tova {

namespace {

constexpr int kFullLevel = 255;
constexpr int kTimedFadeStep = 17;      // counter units (ms) per frame of the timed fades
constexpr int kTimedFadeUnitMs = 100;   // a type above 127 lasts (type - 127) x 100 ms
constexpr int kSoftEdge = 64;
constexpr int kHardEdge = 1;

TransitionState& Transition(Engine& engine) { return engine.scene.transition; }
platform::Renderer& RendererOf(Engine& engine) { return engine.platform->renderer(); }

// Effects run in skip mode and with the fast-effects option only when the script forces them.
bool EffectsAllowed(Engine& engine) {
  if (SVar(engine, svar::kTransitionsForced) != 0) return true;
  return !engine.state.skipMode && GVar(engine, gvar::kFastEffects) == 0;
}


}  // namespace

PresentationLock TransitionLock(Engine& engine) {
  const int32_t forced = SVar(engine, svar::kTransitionsForced);
  if (forced == 0) return PresentationLock::kSkippable;
  if (forced >= 2) return PresentationLock::kNone;
  return PresentationLock::kUnskippable;
}

namespace {

// Copies the game screen of the back buffer into the snapshot. A failed capture is tried once
// more with a new snapshot; when that fails too there is no snapshot to draw.
void CaptureSnapshot(Engine& engine) {
  platform::Renderer& renderer = RendererOf(engine);
  TransitionState& t = Transition(engine);
  const EngineState& state = engine.state;
  const int x = state.letterboxX, y = state.letterboxY, w = state.screenWidth, h = state.screenHeight;
  auto capture = [&] {
    if (t.snapshot < 0) t.snapshot = renderer.MakeEmptyGraphic(w, h);
    return t.snapshot >= 0 && renderer.CaptureBackBuffer(x, y, x + w, y + h, t.snapshot);
  };
  if (capture()) return;
  DropGraphic(engine, t.snapshot);
  if (!capture()) DropGraphic(engine, t.snapshot);
}

// The procedural mask a mask type builds for itself; -1 for the other types.
int MaskKindOf(int type) {
  switch (type) {
    case 14: case 16: return 1;
    case 15: return 0;
    case 19: return 2;
    case 20: return 3;
    case 21: return 5;
    case 22: return 8;
    case 23: return 9;
    case 24: return 7;
    default: return -1;
  }
}

bool IsRising(int type) { return (type >= 11 && type <= 13) || type == 17 || type == 18; }
bool IsFalling(int type) { return (type >= 1 && type <= 3) || (type >= 5 && type <= 10) || MaskKindOf(type) >= 0; }

// Counter units the falling types lose per frame, for lag frames L.
int FallPerFrame(Engine& engine, int type, int lag) {
  const int frames = lag + 1;
  switch (type) {
    case 1: return 32 * frames;
    case 2: return 16 * frames;
    case 3: return 4 * frames;
    case 5: case 8: return 16 * frames;
    case 6: case 9: return 8 * frames;
    case 7: return 4 * frames;
    case 10: return 4 * frames + 4 * lag;  // the lag frames count twice
    default: break;
  }
  // The mask types by the speed class S11 (any other value as 0).
  switch (SVar(engine, svar::kTransitionSpeed)) {
    case 1: return 16 * frames;
    case 2: return 4 * frames;
    case 3: return 2 * frames;
    case 4: return frames;
    default: return 8 * frames;
  }
}

// Blinds progress and iris radius per counter unit, by the speed class S11.
int BlindsProgress(Engine& engine, int counter) {
  switch (SVar(engine, svar::kTransitionSpeed)) {
    case 1: return counter * 3;
    case 2: return counter / 2;
    case 3: return counter / 3;
    case 4: return counter / 4;
    default: return counter;
  }
}
int IrisPerUnit(Engine& engine) {
  switch (SVar(engine, svar::kTransitionSpeed)) {
    case 1: return 40;
    case 2: return 10;
    case 3: return 5;
    case 4: return 3;
    default: return 20;
  }
}

// Types 1..3 and 5..10 and the mask types; true when the transition finishes.
bool StepFalling(Engine& engine, TransitionState& t) {
  const int lag = engine.state.lagFrames;
  t.counter -= FallPerFrame(engine, t.type, lag);
  if (t.type == 10) engine.state.lagFrames = 0;
  const bool finish = t.counter < 0;
  if (finish) t.counter = 0;
  if (t.type <= 3) {
    DrawFadedSnapshot(engine, t.counter);
  } else {
    const bool hard = t.type == 8 || t.type == 9 || t.type == 10;
    DrawRuledSnapshot(engine, kFullLevel - t.counter, hard ? kHardEdge : kSoftEdge);
  }
  return finish;
}

// Blinds and irises; true when the transition finishes. The finishing frame of an iris draws
// nothing of the old scene: the new one is then fully shown.
bool StepRising(Engine& engine, TransitionState& t) {
  t.counter += engine.state.lagFrames + 1;
  if (t.type <= 13) return !DrawBlinds(engine, t.type, BlindsProgress(engine, t.counter));
  const int max = IrisMaxRadius(engine);
  const int grown = t.counter * IrisPerUnit(engine);
  if (t.type == 17) {
    if (max < grown) return true;
    DrawIrisOut(engine, grown);
    return false;
  }
  const int radius = max - grown;
  if (radius < 0) return true;
  DrawIrisIn(engine, radius);
  return false;
}

// Types 126 and 127: the counter falls by 17 ms a frame from the total. A total of 0 or less
// finishes at once.
bool StepTimed(Engine& engine, TransitionState& t) {
  t.counter -= kTimedFadeStep;
  const bool finish = t.counter < 0;
  if (finish) t.counter = 0;
  const int level = t.total > 0 ? static_cast<int>(int64_t{t.counter} * kFullLevel / t.total) : 0;
  if (t.type == kTransitionRuleFade) {
    DrawRuledSnapshot(engine, kFullLevel - level, kSoftEdge);
  } else {
    DrawFadedSnapshot(engine, level);
  }
  return finish;
}

}  // namespace

void StartTransition(Engine& engine, int type) {
  EngineState& state = engine.state;
  TransitionState& t = Transition(engine);
  if (type == kTransitionQuick) {
    state.rerunScript = 0;
    return;
  }
  if (type < 0 || !EffectsAllowed(engine)) return;
  SVar(engine, svar::kTransitionStarted) = 0;
  if (state.rerunScript == 0) CaptureSnapshot(engine);
  if (type == kTransitionNone) {
    state.rerunScript = 1;
    return;
  }
  state.rerunScript = 0;
  if (type > kTransitionTimedFade) {
    t.counter = t.total = (type - kTransitionTimedFade) * kTimedFadeUnitMs;
    type = kTransitionTimedFade;
  }
  t.type = type;
  if (const int kind = MaskKindOf(type); kind >= 0) {
    BuildMask(engine, kind);
    MakeRuleGraphicFromImage(engine);
    t.counter = kFullLevel;
  } else if (IsRising(type)) {
    t.counter = 0;
  } else if (IsFalling(type)) {
    t.counter = kFullLevel;
  }
  state.presentationLock = TransitionLock(engine);
}

bool TransitionRunning(Engine& engine) { return Transition(engine).type != kTransitionNone; }

void TransitionStep(Engine& engine) {
  TransitionState& t = Transition(engine);
  bool finish = true;  // a type without a drawing of its own ends at once
  if (IsFalling(t.type)) {
    finish = StepFalling(engine, t);
  } else if (IsRising(t.type)) {
    finish = StepRising(engine, t);
  } else if (t.type == kTransitionRuleFade || t.type == kTransitionTimedFade) {
    finish = StepTimed(engine, t);
  }
  RendererOf(engine).SetBlendMode(platform::BlendMode::Alpha, 255);
  if (finish) EndTransition(engine);
}

void EndTransition(Engine& engine) {
  TransitionState& t = Transition(engine);
  t.type = kTransitionNone;
  engine.state.presentationLock = PresentationLock::kNone;
  DropGraphic(engine, t.snapshot);
  SVar(engine, svar::kTransitionSpeed) = 0;
}

void EndSkippablePresentation(Engine& engine) {
  if (TransitionRunning(engine)) {
    EndTransition(engine);
  } else {
    engine.state.presentationLock = PresentationLock::kNone;
  }
}

void WaitTransitionEnd(Engine& engine) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  // Only a transition or a shake releases the lock by itself.
  while (state.presentationLock != PresentationLock::kNone &&
         (TransitionRunning(engine) || engine.scene.shake.kind != kShakeNone)) {
    state.frameStartMs = platform.NowMs();
    engine.calls.updateAudio(engine);
    ComposeFrame(engine);
    if (platform.ProcessMessages() == -1) return;  // the window was closed
    PresentFrame(engine);
  }
}

void ReleaseTransitionGraphics(Engine& engine) {
  TransitionState& t = Transition(engine);
  t.snapshot = -1;
  RemakeRuleGraphic(engine);
}

void StopTransitionEffects(Engine& engine) {
  if (TransitionRunning(engine)) EndTransition(engine);
  DropGraphic(engine, Transition(engine).snapshot);
  ShakeState& shake = engine.scene.shake;
  if (shake.kind != kShakeNone) engine.state.presentationLock = PresentationLock::kNone;
  shake = ShakeState{};
  engine.scene.shakeX = engine.scene.shakeY = 0;
}

}  // namespace tova
