// The scene's part of ResetPresentation.
#include "app/engine.h"
#include "scene/scene_layers.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"
#include "scene/transition.h"

namespace tova {

void ClearSceneTransients(Engine& engine) {
  StopTransitionEffects(engine);  // no transition or shake of the interrupted scene runs on
  ReleaseWideBackground(engine);
  RemoveCharacter(engine, 255);
  DeleteObject(engine, 255);
  engine.scene.calls.hideFace(engine);
  SVar(engine, svar::kColourFilter) = 0;
  DropSoftImage(engine, engine.scene.sceneImage);  // the full-screen work picture
}

}  // namespace tova
