// The drawings of the transition types: the snapshot faded, through a rule, in blinds or in
// circles around the screen centre.
#include "scene/transition_draw.h"

#include <algorithm>

#include "app/engine.h"

namespace tova {

namespace {

constexpr int kBlindWidth = 32;   // columns of types 11 and 13
constexpr int kBlindHeight = 24;  // rows of type 12

platform::Renderer& RendererOf(Engine& engine) { return engine.platform->renderer(); }

// Draws the snapshot rectangle (x, y, w, h) at its own place on the screen.
void DrawSnapshotPiece(Engine& engine, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const EngineState& state = engine.state;
  RendererOf(engine).DrawGraphicRect(engine.scene.transition.snapshot, x, y, w, h, state.letterboxX + x,
                                     state.letterboxY + y, false);
}

// The point pairs (x, y) of a circle of radius r, from the midpoint recurrence: x = r, y = 0,
// d = r; while x >= y the pair is used, then y steps up and x steps in when d says so.
template <typename Use>
void ForEachCirclePair(int r, Use use) {
  int x = r, y = 0, d = r;
  while (x >= y) {
    use(x, y);
    const int y0 = y, d0 = d;
    y = y0 + 1;
    d = d0 - 2 * y0 + 1;
    if (2 * y0 - d0 - 2 >= 0) {
      d = d + 2 * x - 2;
      x = x - 1;
    }
  }
}

}  // namespace

void DrawFadedSnapshot(Engine& engine, int level) {
  platform::Renderer& renderer = RendererOf(engine);
  renderer.SetBlendMode(platform::BlendMode::Alpha, level);
  renderer.DrawGraphic(engine.scene.transition.snapshot, engine.state.letterboxX, engine.state.letterboxY, false);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
}

void DrawRuledSnapshot(Engine& engine, int border, int range) {
  platform::Renderer& renderer = RendererOf(engine);
  const TransitionState& t = engine.scene.transition;
  const int x = engine.state.letterboxX, y = engine.state.letterboxY;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // Without a rule the snapshot stays whole until the border has passed every level.
  if (!renderer.DrawRuled(t.snapshot, x, y, t.ruleGraphic, border, range) && border < 255) {
    renderer.DrawGraphic(t.snapshot, x, y, false);
  }
}

bool DrawBlinds(Engine& engine, int type, int progress) {
  const int w = engine.state.screenWidth, h = engine.state.screenHeight;
  const bool rows = type == 12;
  const int size = rows ? kBlindHeight : kBlindWidth;
  const int strips = (rows ? h : w) / size;
  bool open = false;
  if (strips + size < progress) {
    progress = strips + size - 1;
    open = true;
  }
  RendererOf(engine).SetBlendMode(platform::BlendMode::Alpha, 255);
  for (int i = 0; i < strips; ++i) {
    const int extent = std::min(size, size + i - progress);
    if (rows) {
      DrawSnapshotPiece(engine, 0, size * i, w, extent);
    } else if (type == 13) {
      const int x = w - extent - size * i;
      DrawSnapshotPiece(engine, x, 0, extent, h);
    } else {
      DrawSnapshotPiece(engine, size * i, 0, extent, h);
    }
  }
  return !open;
}

int IrisMaxRadius(const Engine& engine) { return engine.state.screenWidth * 3 / 5; }

void DrawIrisOut(Engine& engine, int r) {
  const int w = engine.state.screenWidth, h = engine.state.screenHeight;
  const int cx = w / 2, cy = h / 2;
  RendererOf(engine).SetBlendMode(platform::BlendMode::Alpha, 255);
  if (cy - r >= 1) {
    DrawSnapshotPiece(engine, 0, 0, w, cy - r);
    DrawSnapshotPiece(engine, 0, h - cy + r, w, cy - r);
  }
  // Row `row` keeps the snapshot outside [cx - half, cx + half).
  auto outside = [&](int row, int half) {
    DrawSnapshotPiece(engine, 0, row, cx - half, 1);
    DrawSnapshotPiece(engine, cx + half, row, w - cx - half, 1);
  };
  ForEachCirclePair(r, [&](int x, int y) {
    if (y <= cy) {
      outside(cy - y, std::min(x, cx));
      outside(cy + y, std::min(x, cx));
    }
    if (x <= cy) {
      outside(cy - x, std::min(y, cx));
      outside(cy + x, std::min(y, cx));
    }
  });
}

void DrawIrisIn(Engine& engine, int r) {
  const int w = engine.state.screenWidth, h = engine.state.screenHeight;
  const int cx = w / 2, cy = h / 2;
  RendererOf(engine).SetBlendMode(platform::BlendMode::Alpha, 255);
  auto inside = [&](int row, int half) { DrawSnapshotPiece(engine, cx - half, row, 2 * half, 1); };
  ForEachCirclePair(r, [&](int x, int y) {
    if (y <= cy) {
      inside(cy - y, std::min(x, cx));
      inside(cy + y, std::min(x, cx));
    }
    if (x <= cy) {
      inside(cy - x, std::min(y, cx));
      inside(cy + x, std::min(y, cx));
    }
  });
}

}  // namespace tova
