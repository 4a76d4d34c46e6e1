// The scene layers of ComposeFrame: background (plain, parts, wide), overlay, objects and
// characters.
#include <algorithm>

#include "app/engine.h"
#include "scene/compose.h"
#include "scene/compose_steps.h"
#include "scene/draw_order.h"
#include "scene/picture_cache.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"
#include "script/script_error.h"

namespace tova {

namespace {

// Ages written into a cache entry when it is drawn: 4 for bodies, 8 for parts, and 9 for a part
// just reloaded.
constexpr int kDrawnBodyAge = 4;
constexpr int kDrawnPartAge = 8;
constexpr int kReloadedPartAge = 9;

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// An age of 0 stays 0; any other age is reset to the given value.
void RefreshAge(GraphicCacheEntry& entry, int age) {
  if (entry.age != 0) entry.age = age;
}

// A part whose graphic could not be drawn is reloaded once and drawn again.
void RedrawPart(Engine& engine, GraphicCacheEntry& part, int x, int y) {
  // A part with no name cannot be fetched again, so nothing is drawn.
  if (part.name.empty()) return;
  ReportScriptError(engine, kScriptErrorRun, "描画リトライ:", part.name);
  const PictureRef picture = GetPicture(engine, part.name);
  if (!picture.ok()) return;
  platform::Renderer& renderer = engine.platform->renderer();
  // The old graphic is replaced by one made from the fresh picture, while the entry's x and y
  // offsets stay.
  if (part.graphic >= 0) renderer.DeleteGraphic(part.graphic);
  part.image = picture.image;
  part.width = picture.width;
  part.height = picture.height;
  part.graphic = renderer.MakeGraphic(picture.image);
  part.age = kReloadedPartAge;
  renderer.DrawGraphic(part.graphic, x, y, true);
}

void DrawLineupSlot(Engine& engine, int j, const DrawOrigin& origin) {
  SceneState& scene = engine.scene;
  CharSlot& slot = scene.slots[j];
  if (slot.layerCount == 0) return;
  platform::Renderer& renderer = engine.platform->renderer();
  // Slot offsets and alpha are scene variables in 1/256 units, indexed by slot, and >> 8 takes the
  // whole part. An alpha of 32768 gives 128, and one of 65536 gives 256, which is clamped to 255.
  const int dx = SVar(engine, svar::kLineupOffsetX + j) >> 8;
  const int dy = SVar(engine, svar::kLineupOffsetY + j) >> 8;
  renderer.SetBlendMode(platform::BlendMode::Alpha, Clamp255(SVar(engine, svar::kLineupAlpha + j) >> 8));
  const int x = Coord(int64_t{origin.x} + slot.x + dx), y = Coord(int64_t{origin.y} + slot.y + dy);
  // The blend mode is already set even for a slot without a body; DrawCharacters restores it after
  // all slots.
  if (slot.entry[0] < 0) return;
  GraphicCacheEntry& body = scene.caches.bodies[slot.entry[0]];
  RefreshAge(body, kDrawnBodyAge);
  // When the body cannot be drawn its parts are skipped too; a part that fails gets one reload in
  // RedrawPart.
  if (!renderer.DrawGraphic(body.graphic, x, y, true)) return;
  for (int l = 1; l < slot.layerCount && l < kCharEntries; ++l) {
    if (slot.entry[l] < 0) continue;
    GraphicCacheEntry& part = scene.caches.parts[slot.entry[l]];
    RefreshAge(part, kDrawnPartAge);
    // Part offsets are relative to the body's drawn position, with shake and slide included.
    const int px = Coord(int64_t{x} + part.x), py = Coord(int64_t{y} + part.y);
    if (!renderer.DrawGraphic(part.graphic, px, py, true)) RedrawPart(engine, part, px, py);
  }
}

void DrawFreeSlot(Engine& engine, CharSlot& slot, const DrawOrigin& origin) {
  platform::Renderer& renderer = engine.platform->renderer();
  GraphicCacheEntry& body = engine.scene.caches.bodies[slot.entry[0]];
  renderer.SetBlendMode(platform::BlendMode::Alpha, Clamp255(slot.freeAlpha));
  RefreshAge(body, kDrawnBodyAge);
  // Zoom 0 draws at full size with the free offset. Any other zoom is a percentage around the
  // slot's centre, and the offset is not used. For example, width 400 at zoom 150 gives w 600, so
  // a centreX of 640 spans 340 to 940 from the origin.
  if (slot.zoom == 0) {
    renderer.DrawGraphic(body.graphic, Coord(int64_t{origin.x} + slot.x + slot.freeOffsetX),
                         Coord(int64_t{origin.y} + slot.y + slot.freeOffsetY), true);
    return;
  }
  const int64_t w = int64_t{slot.width} * slot.zoom / 100, h = int64_t{slot.height} * slot.zoom / 100;
  const int64_t x1 = origin.x + (slot.centreX - w / 2), y1 = origin.y + (slot.centreY - h / 2);
  renderer.DrawStretched(body.graphic, Coord(x1), Coord(y1), Coord(x1 + w), Coord(y1 + h), true);
}

}  // namespace

void DrawBackgroundLayer(Engine& engine, const DrawOrigin& origin) {
  platform::Renderer& renderer = engine.platform->renderer();
  const BackgroundState& bg = engine.scene.background;
  const int mode = SVar(engine, svar::kWideMode);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // Modes 0 and 1 draw the plain background opaque, with its parts at their stored positions;
  // values outside 0 to 3 draw nothing.
  if (mode == 0 || mode == 1) {
    renderer.DrawGraphic(bg.graphic, origin.x, origin.y, false);
    for (int i = 0; i < bg.partCount && i < kBgParts; ++i) {
      if (bg.parts[i] < 0) continue;
      const GraphicCacheEntry& part = engine.scene.caches.bgParts[bg.parts[i]];
      renderer.DrawGraphic(part.graphic, Coord(int64_t{origin.x} + part.x), Coord(int64_t{origin.y} + part.y), true);
    }
  } else if (mode == 2 || mode == 3) {
    // The pan advances one step each time the layer is drawn, before the rectangle is worked out.
    AdvanceWidePan(engine);
    const WideRect r = WideViewRect(engine);
    renderer.DrawStretched(bg.wideGraphic, Coord(int64_t{origin.x} + r.x1), Coord(int64_t{origin.y} + r.y1),
                           Coord(int64_t{origin.x} + r.x2), Coord(int64_t{origin.y} + r.y2), false);
  }
}

void DrawOverlayAt(Engine& engine, int depth, const DrawOrigin& origin) {
  const OverlayState& overlay = engine.scene.overlay;
  // ComposeFrame calls this at depths 1, 0 and 2, so the overlay is drawn once, at the depth its
  // variable selects.
  if (overlay.graphic < 0 || SVar(engine, svar::kOverlayDepth) != depth) return;
  platform::Renderer& renderer = engine.platform->renderer();
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  renderer.DrawGraphic(overlay.graphic, origin.x, origin.y, true);
}

void DrawCharacters(Engine& engine, const DrawOrigin& origin) {
  SceneState& scene = engine.scene;
  if (scene.lineupCount >= 1) {
    // Only the first kLineupSlots slots are drawn, and DrawOrder picks which slot comes k-th for
    // the stacking variable.
    const int count = std::min(scene.lineupCount, kLineupSlots);
    for (int k = 0; k < count; ++k) DrawLineupSlot(engine, DrawOrder(count, SVar(engine, svar::kStacking), k), origin);
  } else if (scene.lineupCount == kFreePlacement) {
    for (CharSlot& slot : scene.slots) {
      if (slot.entry[0] >= 0) DrawFreeSlot(engine, slot, origin);
    }
  }
  // Each slot leaves its own alpha set, so full opacity is restored for the layers that follow.
  engine.platform->renderer().SetBlendMode(platform::BlendMode::Alpha, 255);
}

void DrawObjectLayer(Engine& engine, int layer) {
  platform::Renderer& renderer = engine.platform->renderer();
  const DrawOrigin origin = SceneOrigin(engine);
  for (int i = 0; i < kSceneObjects; ++i) {
    // Every object index is scanned; alpha is clamped to 0..255 and positions follow the shake
    // origin.
    if (ObjectField(engine, i, kObjectLayer) != layer) continue;
    renderer.SetBlendMode(platform::BlendMode::Alpha, Clamp255(ObjectField(engine, i, kObjectAlpha)));
    renderer.DrawGraphic(engine.scene.objects[i].graphic, Coord(int64_t{origin.x} + ObjectField(engine, i, kObjectX)),
                         Coord(int64_t{origin.y} + ObjectField(engine, i, kObjectY)), true);
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
}

void AdvanceWidePan(Engine& engine) {
  auto s = [&](int n) -> int& { return SVar(engine, n); };
  // One call is one step. With steps 2, centre 1000, step 100 and target 1250, the centre goes to
  // 1100, then 1200, and is then snapped to 1250. Zoom is not snapped.
  if (s(svar::kWideSteps) <= 0) return;
  s(svar::kWideCentreX) = Wrap32(int64_t{s(svar::kWideCentreX)} + s(svar::kWideStepX));
  s(svar::kWideCentreY) = Wrap32(int64_t{s(svar::kWideCentreY)} + s(svar::kWideStepY));
  s(svar::kWideZoom) = Wrap32(int64_t{s(svar::kWideZoom)} + s(svar::kWideStepZoom));
  s(svar::kWideSteps) -= 1;
  if (s(svar::kWideSteps) == 0) {
    s(svar::kWideCentreX) = s(svar::kWideTargetX);
    s(svar::kWideCentreY) = s(svar::kWideTargetY);
  }
}

WideRect WideViewRect(Engine& engine) {
  auto s = [&](int n) { return SVar(engine, n); };
  // Centre and zoom are in 1/256 units, and z/1000 is the scale. Take a 1280 x 720 screen, a 1600
  // x 600 picture, centre (800, 300) and zoom 1000 after the shift: x runs from -160 to 1440 and y
  // from 60 to 660, so the centre lands mid-screen.
  const int64_t cx = s(svar::kWideCentreX) >> 8, cy = s(svar::kWideCentreY) >> 8, z = s(svar::kWideZoom) >> 8;
  const int64_t w = engine.state.screenWidth, h = engine.state.screenHeight;
  WideRect r;
  r.x1 = Coord(w / 2 + (-cx * z) / 1000);
  r.y1 = Coord(h / 2 + (-cy * z) / 1000);
  r.x2 = Coord(w / 2 + ((s(svar::kWideWidth) - cx) * z) / 1000);
  r.y2 = Coord(h / 2 + ((s(svar::kWideHeight) - cy) * z) / 1000);
  return r;
}

}  // namespace tova
