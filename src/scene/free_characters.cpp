// Free placement: up to forty characters anywhere (CHAR, DEL_CHAR, POS_SPR), and the slot values
// that only store (TRANS_SPR, ZOOM_SPR, BRING).
#include <algorithm>

#include "app/engine.h"
#include "scene/graphic_caches.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"

namespace tova {

namespace {

// RemoveCharacter treats both this value and -1 as every slot.
constexpr int kAllSlots = 255;

bool ValidSlot(int slot) { return slot >= 0 && slot < kCharSlots; }

}  // namespace

// x is the body's horizontal centre and y is shifted by AnchorY of the body height; a body of
// width 200 placed at x 400 gets s.x 300. A slot number out of range, or a picture the body cache
// cannot load, leaves the slot unchanged.
void PlaceCharacter(Engine& engine, int slot, const std::string& name, int x, int y) {
  if (!ValidSlot(slot)) return;
  const int body = BodyCache(engine, name);
  if (body < 0) return;
  const GraphicCacheEntry& entry = engine.scene.caches.bodies[body];
  CharSlot& s = engine.scene.slots[slot];
  s.width = entry.width;
  s.height = entry.height;
  s.name = name;
  s.placeX = x;
  s.placeY = y;
  s.centreX = x;
  s.halfWidth = entry.width / 2;
  s.x = s.centreX - s.halfWidth;
  s.yOffset = AnchorY(engine, entry.height);
  s.y = Coord(int64_t{y} + s.yOffset);
  s.centreY = s.y + entry.height / 2;
  s.freeOffsetX = 0;
  s.freeOffsetY = 0;
  s.layerCount = 1;
  s.entry[0] = body;
  s.freeAlpha = 255;
  s.zoom = 0;
  // This marker makes SetLineup and ShowLineup clear the free characters before they lay out a
  // line-up.
  engine.scene.lineupCount = kFreePlacement;
}

void RemoveCharacter(Engine& engine, int slot) {
  if (slot == kAllSlots || slot == -1) {
    // ClearCharacters empties the body and part caches, which drops every slot's entries, and it
    // starts transition 0 because 0 is not negative.
    ClearCharacters(engine, 0);
    engine.scene.lineupCount = 0;
    for (CharSlot& s : engine.scene.slots) {
      s.entry[0] = -1;
      s.name.clear();
    }
    return;
  }
  if (!ValidSlot(slot)) return;
  engine.scene.slots[slot].entry[0] = -1;
  engine.scene.slots[slot].name.clear();
}

void MoveCharacter(Engine& engine, int slot, int x, int y) {
  if (!ValidSlot(slot)) return;
  CharSlot& s = engine.scene.slots[slot];
  // halfWidth, yOffset and height come from the last PlaceCharacter on this slot; the body is not
  // looked up again.
  s.x = Coord(int64_t{x} - s.halfWidth);
  s.y = Coord(int64_t{y} + s.yOffset);
  // Keep the centre and the stored place in step, so zoomed drawing and a reload agree.
  s.centreX = x;
  s.centreY = s.y + s.height / 2;
  s.placeX = x;
  s.placeY = y;
}

// Each named slot is placed again from its stored placeX/placeY. This fetches the body through the
// cache once more and resets freeAlpha to 255 and zoom to 0.
void ReplaceFreeCharacters(Engine& engine) {
  for (int slot = 0; slot < kCharSlots; ++slot) {
    CharSlot& s = engine.scene.slots[slot];
    if (s.name.empty()) {
      s.entry[0] = -1;
    } else {
      PlaceCharacter(engine, slot, s.name, s.placeX, s.placeY);
    }
  }
}

void SetSlotAlpha(Engine& engine, int slot, int alpha) {
  if (ValidSlot(slot)) engine.scene.slots[slot].freeAlpha = alpha;
}

void SetSlotZoom(Engine& engine, int slot, int zoom) {
  if (ValidSlot(slot)) engine.scene.slots[slot].zoom = zoom;
}

void BringSlots(Engine& engine, int mode, int count, const int* values) {
  engine.scene.bringMode = mode;
  // When count is zero or negative, every line-up slot gets zoom 256 and the stored bring count is
  // left as it was.
  if (count <= 0) {
    for (int slot = 0; slot < kLineupSlots; ++slot) engine.scene.slots[slot].zoom = 256;
    return;
  }
  count = std::min(count, kLineupSlots);
  // values must hold at least count entries; a value of 2 gives zoom 256 + 128 = 384, and counts
  // above kLineupSlots are cut to it.
  for (int slot = 0; slot < count; ++slot) engine.scene.slots[slot].zoom = 256 + 64 * values[slot];
  SVar(engine, svar::kBringCount) = count;
}

}  // namespace tova
