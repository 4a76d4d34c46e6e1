#include "scene/rebuild_graphics.h"

#include <algorithm>

#include "app/engine.h"
#include "scene/graphic_caches.h"
#include "scene/picture_cache.h"
#include "scene/scene_layers.h"
#include "scene/scene_vars.h"
#include "scene/scroll.h"

namespace tova {

namespace {

// Every graphic is gone: the handles the scene keeps are forgotten (never deleted again, since
// the renderer may already have given the numbers to new graphics).
void ForgetSceneGraphics(Engine& engine) {
  SceneState& scene = engine.scene;
  auto forget = [](GraphicCacheEntry& entry) {
    entry = GraphicCacheEntry{};
  };
  for (GraphicCacheEntry& entry : scene.caches.bodies) forget(entry);
  for (GraphicCacheEntry& entry : scene.caches.parts) forget(entry);
  for (GraphicCacheEntry& entry : scene.caches.bgParts) forget(entry);
  for (CharSlot& slot : scene.slots) std::fill(std::begin(slot.entry), std::end(slot.entry), -1);
  scene.background.graphic = -1;
  scene.background.wideGraphic = -1;
  scene.overlay.graphic = -1;
  for (ObjectPicture& object : scene.objects) object.graphic = -1;
}

void RemakeObjects(Engine& engine) {
  for (int i = 0; i < kSceneObjects; ++i) {
    ObjectPicture& object = engine.scene.objects[i];
    if (object.name.empty() || ObjectField(engine, i, kObjectLayer) == 0) continue;
    const PictureRef picture = GetPicture(engine, object.name);
    object.image = picture.image;
    if (picture.ok()) object.graphic = engine.platform->renderer().MakeGraphic(picture.image);
  }
}

// The story scene, made again from its names.
void RemakeScene(Engine& engine) {
  SceneState& scene = engine.scene;
  const ScrollView scrolled = ShownScrollView(engine);
  scene.background.image = -1;  // forgotten, so that SetBackground makes its graphic again
  scene.background.shownPicture.clear();
  SetBackground(engine, scene.background.name, -1);
  // A scroll's last view stood in for the background picture: it is made again over it.
  if (!scrolled.name.empty()) ShowScrollEnd(engine, scrolled);
  SetLineup(engine, -1);
  SetOverlay(engine, scene.overlay.name, -1);
}

}  // namespace

void RebuildGraphics(Engine& engine, bool full) {
  SceneCalls& calls = engine.scene.calls;
  engine.platform->renderer().DeleteAllGraphics();
  calls.rebuildWindowGraphics(engine);
  ForgetSceneGraphics(engine);
  calls.releaseTransitionGraphics(engine);
  RemakeObjects(engine);
  if (engine.state.dialogActive) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->RebuildGraphics(engine);
  }
  if (!full) return;
  if (Screen* screen = SystemScreenOf(engine, engine.state.systemScreen)) screen->RebuildGraphics(engine);
  if (engine.state.gameMode == kModeStory) {
    RemakeScene(engine);
    calls.rerunFace(engine);
    return;
  }
  Screen* mode = ModeScreenOf(engine, engine.state.gameMode);
  if (mode == nullptr) return;
  // A mode drawn over the scene (the choice) needs the scene under it.
  if (mode->Layer() == ScreenLayer::kOverScene) RemakeScene(engine);
  mode->RebuildGraphics(engine);
}

void FlushAndRebuild(Engine& engine) {
  FlushPictureCache(engine, false);
  RebuildGraphics(engine, true);
}

}  // namespace tova
