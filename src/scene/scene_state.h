// The scene the script builds: background (picture, colour, composite or wide picture),
// overlay, characters (a line-up of up to five or up to forty free slots) and thirty-two
// objects, with the picture caches they draw from. Scene values that the script can read live
// in the S variables (line-up arrays S50..S109, wide background S150..S161, objects
// S200..S455); this record holds the rest.
#pragma once
#include <string>

#include "scene/graphic_caches.h"
#include "scene/picture_cache.h"
#include "scene/effect_movie.h"
#include "scene/scene_calls.h"
#include "scene/transition_state.h"

namespace tova {

constexpr int kCharSlots = 40;
constexpr int kLineupSlots = 5;
constexpr int kSceneObjects = 32;
constexpr int kBgParts = 4;
constexpr int kCharEntries = 8;   // [0] body, [1..6] parts
constexpr int kFreePlacement = -1;  // line-up count of free-placement mode

struct CharSlot {
  std::string name;
  int entry[kCharEntries] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int layerCount = 0;   // 0 not drawn, 1 body only, n body and parts 1..n-1
  int x = 0;            // top left of the body
  int y = 0;
  int halfWidth = 0;
  int yOffset = 0;      // from the anchor rule
  int centreX = 0;
  int centreY = 0;
  int width = 0;
  int height = 0;
  int freeAlpha = 255;
  int freeOffsetX = 0;
  int freeOffsetY = 0;
  int zoom = 0;         // percent, 0 = unscaled
  int placeX = 0;       // the position given to PlaceCharacter
  int placeY = 0;
};

// The picture side of an object; its layer, position and alpha are S variables.
struct ObjectPicture {
  std::string name;
  int graphic = -1;
  int image = -1;  // owned by the picture cache
};

struct BackgroundState {
  std::string name;        // as the script gave it
  int image = -1;          // from the picture cache, or the colour image
  int graphic = -1;
  std::string shownPicture;  // upper-cased picture (or colour) name the graphic was made from
  int colourImage = -1;    // the solid-colour image, owned here
  int partCount = 0;
  int parts[kBgParts] = {-1, -1, -1, -1};  // background-part cache indices, in drawing order
  int wideImage = -1;      // the wide background, owned here
  int wideGraphic = -1;
};

struct OverlayState {
  std::string name;  // empty or "OFF" = none
  int graphic = -1;
};

struct SceneState {
  BackgroundState background;
  OverlayState overlay;
  CharSlot slots[kCharSlots];
  int lineupCount = 0;  // 0..5, or kFreePlacement
  int sprLine = 0;      // the story script's line of the last SPR command, which backlog entries keep
  int bringMode = 1;    // BRING's speed word: 0 fast, 1 normal, 2 slow
  ObjectPicture objects[kSceneObjects];
  PictureCache pictures;
  GraphicCaches caches;
  int shakeX = 0;       // the shake offset added to the scene layers
  int shakeY = 0;
  int sceneImage = -1;  // the CPU-composed scene picture, remade by ComposeSceneImage
  TransitionState transition;  // the running transition, its snapshot and the rule picture
  ShakeState shake;
  MovieState movie;            // the movie of ANIM while it plays
  SceneCalls calls = DefaultSceneCalls();
};

}  // namespace tova
