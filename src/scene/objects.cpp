// The thirty-two scene objects: a picture each, with layer, position and alpha in S200..S455.
#include "app/engine.h"
#include "scene/picture_cache.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"

namespace tova {

namespace {

constexpr int kAllObjects = 255;

bool ValidObject(int index) { return index >= 0 && index < kSceneObjects; }

void Delete(Engine& engine, int index) {
  // The graphic goes whatever the layer says, so none is left behind by a layer set to 0.
  DropGraphic(engine, engine.scene.objects[index].graphic);
  engine.scene.objects[index].image = -1;
  engine.scene.objects[index].name.clear();
  ObjectField(engine, index, kObjectLayer) = 0;
}

}  // namespace

void SetObject(Engine& engine, int index, const std::string& name, int x, int y) {
  if (!ValidObject(index)) return;
  ObjectPicture& object = engine.scene.objects[index];
  ObjectField(engine, index, kObjectLayer) = 2;
  ObjectField(engine, index, kObjectX) = x;
  ObjectField(engine, index, kObjectY) = y;
  ObjectField(engine, index, kObjectAlpha) = 255;
  for (int spare = 4; spare <= 6; ++spare) ObjectField(engine, index, spare) = 0;
  object.name = name;
  DropGraphic(engine, object.graphic);
  const PictureRef picture = GetPicture(engine, name);
  object.image = picture.image;
  if (picture.ok()) object.graphic = engine.platform->renderer().MakeGraphic(picture.image);
}

void DeleteObject(Engine& engine, int index) {
  if (index == kAllObjects || index == -1) {
    for (int i = 0; i < kSceneObjects; ++i) Delete(engine, i);
    return;
  }
  if (ValidObject(index)) Delete(engine, index);
}

void SetObjectFields(Engine& engine, int index, const int* values, int count) {
  if (!ValidObject(index)) return;
  for (int field = 1; field <= count && field <= 5; ++field) ObjectField(engine, index, field) = values[field - 1];
}

}  // namespace tova
