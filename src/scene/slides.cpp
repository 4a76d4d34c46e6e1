// Blocking slides of line-up slots and objects. Each runs its own frames through RunFrameLite
// (window events, input, audio, composition and present, but no script) until the slide is
// done or the window is closed.
#include "app/engine.h"
#include "app/run_frame.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"

namespace tova {

namespace {

enum SlideKind { kSlideIn = 0, kSlideOut = 1, kSlideMove = 2 };

// Alpha at step l of frames for the kind (0..255).
int SlideAlpha(int kind, int l, int frames) {
  if (kind == kSlideIn) return (l + 1) * 255 / frames;
  if (kind == kSlideOut) return (frames - l) * 255 / frames;
  return 255;
}

// Runs the frames of a slide. `apply` writes the position and alpha of step l.
template <typename Apply>
void RunSlide(Engine& engine, int frames, Apply apply) {
  engine.state.lagFrames = 0;
  for (int l = 0; l < frames && engine.state.quitRequested == 0;) {
    apply(l);
    l += RunFrameLite(engine) + 1;
  }
}

}  // namespace

void AnimateLineupSlot(Engine& engine, int kind, int slot, int durationMs, int x, int y) {
  if (slot < 0 || slot >= kLineupSlots || kind < kSlideIn || kind > kSlideMove) return;
  int& offsetX = SVar(engine, svar::kLineupOffsetX + slot);
  int& offsetY = SVar(engine, svar::kLineupOffsetY + slot);
  int& alpha = SVar(engine, svar::kLineupAlpha + slot);
  int targetX = x, targetY = y;
  if (kind == kSlideIn) {
    offsetX = x * 256;
    offsetY = y * 256;
    targetX = targetY = 0;
  }
  const int frames = durationMs / (engine.state.skipMode ? 64 : 16);
  if (frames > 0) {
    const int64_t startX = offsetX / 256, startY = offsetY / 256;
    const int64_t stepX = (targetX - startX) / frames, stepY = (targetY - startY) / frames;
    RunSlide(engine, frames, [&](int l) {
      offsetX = Wrap32((stepX * l + startX) * 256);
      offsetY = Wrap32((stepY * l + startY) * 256);
      alpha = SlideAlpha(kind, l, frames) * 256;
    });
  }
  offsetX = targetX * 256;
  offsetY = targetY * 256;
  alpha = kind == kSlideOut ? 0 : 255 * 256;
}

void AnimateObject(Engine& engine, int kind, int index, int durationMs, int x, int y) {
  if (index < 0 || index >= kSceneObjects || kind < kSlideIn || kind > kSlideMove) return;
  int& objectX = ObjectField(engine, index, kObjectX);
  int& objectY = ObjectField(engine, index, kObjectY);
  int& alpha = ObjectField(engine, index, kObjectAlpha);
  int targetX = x, targetY = y;
  if (kind == kSlideIn) {
    // Start from the given place and come back to where the object stands.
    targetX = objectX;
    targetY = objectY;
    objectX = x;
    objectY = y;
  }
  const bool fast = engine.state.skipMode || GVar(engine, gvar::kFastEffects) != 0;
  const int frames = durationMs / (fast ? 64 : 16);
  if (frames > 0) {
    const int64_t startX = objectX, startY = objectY;
    const int64_t stepX = (targetX - startX) / frames, stepY = (targetY - startY) / frames;
    RunSlide(engine, frames, [&](int l) {
      objectX = Wrap32(stepX * l + startX);
      objectY = Wrap32(stepY * l + startY);
      alpha = SlideAlpha(kind, l, frames);
    });
  }
  objectX = targetX;
  objectY = targetY;
  alpha = kind == kSlideOut ? 0 : 255;
}

}  // namespace tova
