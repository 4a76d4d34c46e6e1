/*
 * Gives the game's picture-name hook each name to rewrite, or upper-cases the name when no hook is
 * set.
 */
#include "scene/picture_name.h"

#include "app/engine.h"
#include "archive/archive_name.h"

namespace tova {

std::string PictureName(Engine& engine, int kind, const std::string& name) {
  const auto& hook = engine.scene.calls.pictureName;
  return hook ? hook(engine, kind, name) : UpperName(name);
}

}  // namespace tova
