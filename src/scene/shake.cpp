// The screen shake.
#include "scene/shake.h"

#include "app/engine.h"

namespace tova {

namespace {

constexpr int kDefaultAmplitude = 10;
constexpr int kDefaultTimeMs = 80;
constexpr int kMinimumCounts = 2;
constexpr int kFramesPerCount = 3;

// The swing of a horizontal or vertical shake: the amplitude scaled by the counts left,
// changing side with every count.
int Swing(const ShakeState& s) {
  const int value = s.amplitude * s.count / s.total;
  return (s.count & 1) != 0 ? -value : value;
}

// A random offset within +-amplitude, scaled by the counts left.
int RandomSwing(Engine& engine, const ShakeState& s) {
  return (engine.random.Next() % (2 * s.amplitude) - s.amplitude) * s.count / s.total;
}

}  // namespace

void StartShake(Engine& engine, int kindOperand, int amplitude, int timeMs) {
  ShakeState& s = engine.scene.shake;
  s.kind = kindOperand + 1;
  s.amplitude = amplitude > 0 ? amplitude : kDefaultAmplitude;
  if (timeMs == 0) timeMs = kDefaultTimeMs;
  s.count = timeMs / (engine.state.skipMode ? 20 : 10);
  if (s.count <= 0) s.count = kMinimumCounts;
  s.total = s.count;
  s.tick = 0;
  engine.state.presentationLock = PresentationLock::kUnskippable;
}

void ShakeStep(Engine& engine) {
  SceneState& scene = engine.scene;
  ShakeState& s = scene.shake;
  scene.shakeX = scene.shakeY = 0;
  if (s.kind == kShakeNone) return;
  switch (s.kind) {
    case kShakeHorizontal:
      scene.shakeX = Swing(s);
      break;
    case kShakeVertical:
      scene.shakeY = Swing(s);
      break;
    case kShakeBoth:
      scene.shakeX = RandomSwing(engine, s);
      scene.shakeY = RandomSwing(engine, s);
      break;
    default:
      break;  // another kind holds the screen still for its time
  }
  if (++s.tick < kFramesPerCount) return;
  s.tick = 0;
  if (--s.count == 0) {
    s.kind = kShakeNone;
    engine.state.presentationLock = PresentationLock::kNone;
  }
}

}  // namespace tova
