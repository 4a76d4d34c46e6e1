// ComposeSceneImage: the scene recomposed on the CPU, for save thumbnails and the save screen.
#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/blend_onto.h"
#include "scene/compose.h"
#include "scene/graphic_caches.h"
#include "scene/picture_cache.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"

namespace tova {

namespace {

platform::Renderer& RendererOf(Engine& engine) { return engine.platform->renderer(); }

// A plain copy of a picture to the image's top-left corner.
void CopyTo(Engine& engine, int image, const PictureRef& picture) {
  if (picture.ok()) RendererOf(engine).CopySoftImageRect(picture.image, 0, 0, picture.width, picture.height, image, 0, 0);
}

// Pictures are fetched by name right before use, so a picture the cache has let go of in the
// meantime is loaded again instead of being read through a stale handle.
void BlendPicture(Engine& engine, int image, const std::string& name, int x, int y) {
  const PictureRef picture = GetPicture(engine, name);
  if (picture.ok()) BlendOnto(engine, image, x, y, picture.image);
}

void ComposeBackground(Engine& engine, int image) {
  const std::string upper = UpperName(engine.scene.background.name);
  if (upper.empty()) return;
  if (upper[0] == '#') {
    const DefinitionLines definition = FindDefinition(engine.definitions.backgrounds, upper, kBgDefinitionLines);
    if (definition.lines.empty()) return;
    CopyTo(engine, image, GetPicture(engine, std::string(definition.lines[0])));
    BlendDefinitionParts(engine, image, definition);
  } else if (upper.size() == 4 && upper[0] == 'S') {
    RendererOf(engine).FillSoftImage(image, ColourDigit(upper[1]), ColourDigit(upper[2]), ColourDigit(upper[3]), 255);
  } else {
    CopyTo(engine, image, GetPicture(engine, upper));
  }
}

void ComposeOverlay(Engine& engine, int image) {
  const std::string upper = UpperName(engine.scene.overlay.name);
  if (upper.empty() || upper == "OFF") return;
  if (IsOverlayColourName(upper)) {
    int colour = MakeColourImage(engine, ColourDigit(upper[1]), ColourDigit(upper[2]), ColourDigit(upper[3]),
                                 ColourDigit(upper[4]), true);
    BlendOnto(engine, image, 0, 0, colour);
    DropSoftImage(engine, colour);
  } else {
    BlendPicture(engine, image, upper, 0, 0);
  }
}

// Line-up slots in index order (not the stacking order), without alpha and slide offsets.
void ComposeLineup(Engine& engine, int image) {
  SceneState& scene = engine.scene;
  // Laying the line-up out again resets the slide values; the live scene keeps its own.
  int saved[15];
  for (int i = 0; i < 15; ++i) saved[i] = SVar(engine, svar::kLineupAlpha + i);
  SetLineup(engine, -1);
  for (int i = 0; i < 15; ++i) SVar(engine, svar::kLineupAlpha + i) = saved[i];
  for (int j = 0; j < scene.lineupCount && j < kLineupSlots; ++j) {
    const CharSlot& slot = scene.slots[j];
    if (slot.layerCount == 0 || slot.entry[0] < 0) continue;
    const int x = Coord(int64_t{slot.x} + slot.freeOffsetX), y = Coord(int64_t{slot.y} + slot.freeOffsetY);
    const PictureRef body = GetPicture(engine, scene.caches.bodies[slot.entry[0]].name);
    if (!body.ok()) continue;
    BlendOnto(engine, image, x, y, body.image);
    for (int l = 1; l < slot.layerCount && l < kCharEntries; ++l) {
      if (slot.entry[l] < 0) continue;
      const GraphicCacheEntry& part = scene.caches.parts[slot.entry[l]];
      BlendPicture(engine, image, part.name, Coord(int64_t{x} + part.x), Coord(int64_t{y} + part.y));
    }
  }
}

// Free characters: every slot shown before the caches were cleared, looked up again.
void ComposeFreeCharacters(Engine& engine, int image, const bool* shown) {
  for (int j = 0; j < kCharSlots; ++j) {
    CharSlot& slot = engine.scene.slots[j];
    if (!shown[j] || slot.name.empty()) continue;
    slot.entry[0] = BodyCache(engine, slot.name);
    if (slot.entry[0] < 0) continue;
    BlendPicture(engine, image, slot.name, Coord(int64_t{slot.x} + slot.freeOffsetX), Coord(int64_t{slot.y} + slot.freeOffsetY));
  }
}

}  // namespace

void BlendObjectLayer(Engine& engine, int layer) {
  const int image = engine.scene.sceneImage;
  for (int i = 0; i < kSceneObjects; ++i) {
    if (ObjectField(engine, i, kObjectLayer) != layer || engine.scene.objects[i].name.empty()) continue;
    BlendPicture(engine, image, engine.scene.objects[i].name, ObjectField(engine, i, kObjectX),
                 ObjectField(engine, i, kObjectY));
  }
}

int ComposeSceneImage(Engine& engine) {
  SceneState& scene = engine.scene;
  DropSoftImage(engine, scene.sceneImage);
  scene.sceneImage = RendererOf(engine).CreateSoftImage(engine.state.screenWidth, engine.state.screenHeight, true);
  const int image = scene.sceneImage;
  if (image < 0) return -1;
  // A mode shown in place of the scene (click map, map screen) gives the whole picture.
  Screen* mode = ModeScreenOf(engine, engine.state.gameMode);
  if (mode != nullptr && mode->Layer() == ScreenLayer::kInsteadOfScene) {
    mode->BlendOnto(engine, image);
    return image;
  }
  ComposeBackground(engine, image);
  ComposeOverlay(engine, image);
  BlendObjectLayer(engine, 1);
  bool shown[kCharSlots];
  for (int j = 0; j < kCharSlots; ++j) shown[j] = scene.slots[j].entry[0] >= 0;
  BodyCache(engine, "");
  PartCache(engine, "");
  if (scene.lineupCount == kFreePlacement) {
    ComposeFreeCharacters(engine, image, shown);
  } else {
    ComposeLineup(engine, image);
  }
  scene.calls.blendMessageWindow(engine, image);
  if (mode != nullptr && mode->Layer() == ScreenLayer::kOverScene) mode->BlendOnto(engine, image);
  BlendObjectLayer(engine, 2);
  return image;
}

}  // namespace tova
