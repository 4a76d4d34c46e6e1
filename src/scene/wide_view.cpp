// The wide-background view (BGZOOM): arming, panning and zooming over a picture larger than the
// screen. The per-frame stepping is in compose_background.cpp.
#include <algorithm>

#include "app/engine.h"
#include "scene/graphic_caches.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"

namespace tova {

void SetWideBgView(Engine& engine, int zoom, int durationMs, int x, int y) {
  auto s = [&](int n) -> int& { return SVar(engine, n); };
  if (zoom == 0) {
    if (s(svar::kWideMode) != 0) s(svar::kWideMode) = 3;
    ClearWideBgCache(engine);
    return;
  }
  if (durationMs == 0 && s(svar::kWideMode) != 2) {
    // Armed: the next background change loads the wide picture.
    s(svar::kWideCentreX) = s(svar::kWideTargetX) = x * 256;
    s(svar::kWideCentreY) = s(svar::kWideTargetY) = y * 256;
    s(svar::kWideZoom) = zoom * 256;
    s(svar::kWideMode) = 1;
    return;
  }
  if (s(svar::kWideSteps) > 0) {
    // A pan in progress ends at its target first.
    s(svar::kWideCentreX) = s(svar::kWideTargetX);
    s(svar::kWideCentreY) = s(svar::kWideTargetY);
  }
  int targetX = x * 256, targetY = y * 256;
  if (x == 0 && y == 0 && s(svar::kWideMode) == 2) {
    targetX = s(svar::kWideCentreX);
    targetY = s(svar::kWideCentreY);
  }
  s(svar::kWideTargetX) = targetX;
  s(svar::kWideTargetY) = targetY;
  // A refresh rate above 1000 Hz (or none) must not divide by zero.
  const int frameMs = std::max(1, 1000 / std::max(1, s(svar::kRefreshHz)));
  const int frames = engine.state.skipMode ? 0 : durationMs / frameMs;
  if (frames > 1) {
    s(svar::kWideStepX) = Wrap32((int64_t{targetX} - s(svar::kWideCentreX)) / frames);
    s(svar::kWideStepY) = Wrap32((int64_t{targetY} - s(svar::kWideCentreY)) / frames);
    s(svar::kWideStepZoom) = Wrap32((int64_t{zoom} * 256 - s(svar::kWideZoom)) / frames);
    s(svar::kWideSteps) = frames;
  } else {
    s(svar::kWideCentreX) = targetX;
    s(svar::kWideCentreY) = targetY;
    s(svar::kWideSteps) = 0;
    s(svar::kWideZoom) = zoom * 256;
  }
}

}  // namespace tova
