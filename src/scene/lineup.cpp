// The line-up: up to five characters at the configured positions, bodies and parts from the
// character definitions or plain pictures.
#include <algorithm>

#include "app/engine.h"
#include "scene/picture_name.h"
#include "archive/archive_name.h"
#include "scene/graphic_caches.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "scene/scene_math.h"
#include "script/script_error.h"

namespace tova {

namespace {

constexpr size_t kCharDefinitionLines = 7;  // body and up to six parts
// Indexed by character count, this gives the first of that count's positions in the block of
// fifteen: one character uses position 0, two use 1-2, three 3-5, four 6-9 and five 10-14.
constexpr int kLineupStart[6] = {0, 0, 1, 3, 6, 10};

// The values every laid-out slot starts from.
void ResetSlot(Engine& engine, CharSlot& slot, int q, int position) {
  // x stays at the bare position only when no body is found; PlaceBody overwrites it otherwise.
  slot.x = position;
  slot.y = 0;
  slot.freeAlpha = 255;
  slot.zoom = 0;
  slot.freeOffsetX = 0;
  slot.freeOffsetY = 0;
  // The line-up alpha variable holds 255 multiplied by 256, not 255.
  SVar(engine, svar::kLineupAlpha + q) = 255 * 256;
  SVar(engine, svar::kLineupOffsetX + q) = 0;
  SVar(engine, svar::kLineupOffsetY + q) = 0;
}

// Body size and the derived placement values.
void PlaceBody(Engine& engine, CharSlot& slot, int bodyIndex, int centreX, int lineX, int lineY) {
  const GraphicCacheEntry& body = engine.scene.caches.bodies[bodyIndex];
  slot.width = body.width;
  slot.height = body.height;
  slot.halfWidth = body.width / 2;
  // The centre is the position plus the definition's x offset: position 400, offset 10 and body
  // width 300 give centreX 410 and x 260.
  slot.centreX = Coord(int64_t{centreX} + lineX);
  slot.x = slot.centreX - slot.halfWidth;
  slot.yOffset = Coord(int64_t{AnchorY(engine, body.height)} + lineY);
  // A line-up slot has no y of its own, so y is the anchor plus the line's y offset.
  slot.y = slot.yOffset;
  slot.centreY = slot.yOffset + body.height / 2;
  slot.entry[0] = bodyIndex;
  slot.layerCount = 1;
}

void LayOutDefinition(Engine& engine, CharSlot& slot, int q, int position, const std::string& upper) {
  const DefinitionLines definition = FindDefinition(engine.definitions.characters, upper, kCharDefinitionLines);
  if (!definition.found) {
    // A missing definition is reported and the slot is left exactly as it was, not reset.
    ReportScriptError(engine, kScriptErrorRun, "GRA:", slot.name, " がない");
    return;
  }
  ResetSlot(engine, slot, q, position);
  std::fill(std::begin(slot.entry), std::end(slot.entry), -1);
  slot.layerCount = 0;
  if (definition.lines.empty()) return;
  const PictureLine bodyLine = ParsePictureLine(std::string(definition.lines[0]));
  const int body = BodyCache(engine, bodyLine.name);
  // When the body cannot be loaded, the slot keeps no layers and its parts are not read.
  if (body < 0) return;
  PlaceBody(engine, slot, body, position, bodyLine.x, bodyLine.y);
  for (size_t line = 1; line < definition.lines.size(); ++line) {
    const PictureLine partLine = ParsePictureLine(std::string(definition.lines[line]));
    const int part = PartCache(engine, partLine.name);
    if (part >= 0) {
      // The offsets are written into the shared part entry, so every slot using this part draws it
      // with the offsets of the definition laid out last.
      engine.scene.caches.parts[part].x = partLine.x;
      engine.scene.caches.parts[part].y = partLine.y;
    }
    // A part that fails still takes its layer with entry -1, so layer numbers keep matching the
    // definition's line numbers.
    slot.entry[line] = part;
    slot.layerCount = static_cast<int>(line) + 1;
  }
}

void LayOutPicture(Engine& engine, CharSlot& slot, int q, int position, const std::string& upper) {
  ResetSlot(engine, slot, q, position);
  std::fill(std::begin(slot.entry), std::end(slot.entry), -1);
  slot.layerCount = 0;
  const int body = BodyCache(engine, upper);
  if (body >= 0) PlaceBody(engine, slot, body, position, 0, 0);
}

}  // namespace

// Counts below 0 are clamped to 0 and counts above the slot limit to it.
int LineupStart(int count) { return kLineupStart[std::clamp(count, 0, kLineupSlots)]; }

void DefaultLineupPositions(int screenWidth, int out[15]) {
  const int c = screenWidth / 2;
  static constexpr int kNarrow[15] = {0, -150, 150, -250, 0, 250, -250, -100, 100, 250, -300, -150, 0, 150, 300};
  static constexpr int kWide[15] = {0, -200, 200, -320, 0, 320, -450, -150, 150, 450, -500, -250, 0, 250, 500};
  // Only a screen exactly 800 wide uses the narrow offsets. There, c is 400, so two characters
  // stand at 250 and 550.
  const int* offsets = screenWidth == 800 ? kNarrow : kWide;
  for (int i = 0; i < 15; ++i) out[i] = c + offsets[i];
}

void SetLineup(Engine& engine, int transition) {
  SceneState& scene = engine.scene;
  // Clearing the free placement sets the count to 0, so no slot is laid out in this call; only the
  // transition below can still start.
  if (scene.lineupCount == kFreePlacement) {
    ClearCharacters(engine, 0);
    scene.lineupCount = 0;
  }
  const int count = std::clamp(scene.lineupCount, 0, kLineupSlots);
  for (int q = 0; q < count; ++q) {
    CharSlot& slot = scene.slots[q];
    const std::string upper = PictureName(engine, kPictureKindLineup, slot.name);
    // The position comes from the script variables at this count's block start plus q.
    const int position = SVar(engine, svar::kPositions + LineupStart(count) + q);
    // An empty resolved name leaves the slot drawing nothing; a name starting with '#' selects a
    // character definition, and any other name is a plain picture.
    if (upper.empty()) {
      slot.layerCount = 0;
    } else if (upper[0] == '#') {
      LayOutDefinition(engine, slot, q, position, upper);
    } else {
      LayOutPicture(engine, slot, q, position, upper);
    }
  }
  if (transition >= 0) {
    engine.scene.calls.startTransition(engine, transition);
    PresentationLock& lock = engine.state.presentationLock;
    // Once the transition has started, any presentation lock that is set is changed to kRebuilt.
    if (lock != PresentationLock::kNone) lock = PresentationLock::kRebuilt;
  }
}

void ShowLineup(Engine& engine, int count, const std::string* names, int transition) {
  SceneState& scene = engine.scene;
  if (scene.lineupCount == kFreePlacement) {
    ClearCharacters(engine, 0);
    scene.lineupCount = 0;
  }
  count = std::clamp(count, 0, kLineupSlots);
  for (int q = 0; q < count; ++q) {
    // "-" keeps the slot's earlier name. Slots at or past count keep their names but are not laid
    // out.
    if (names[q] != "-") scene.slots[q].name = names[q];
  }
  scene.lineupCount = count;
  SetLineup(engine, transition);
}

void ClearCharacters(Engine& engine, int transition) {
  // Emptying the body and part caches also drops every slot's cache entries; the slots' names
  // stay.
  BodyCache(engine, "");
  PartCache(engine, "");
  engine.scene.lineupCount = 0;
  if (transition >= 0) engine.scene.calls.startTransition(engine, transition);
}

}  // namespace tova
