// The scene's calls into other subsystems, as the engine ships them.
#include "scene/scene_calls.h"

#include "app/engine.h"
#include "archive/load_picture.h"
#include "audio/sound.h"
#include "platform/audio_source.h"
#include "scene/effect_movie.h"
#include "scene/rule_mask.h"
#include "scene/shake.h"
#include "scene/transition.h"
#include "text/face.h"
#include "text/message_window.h"
#include "text/window_draw.h"

namespace tova {

namespace {

// The viewer keeps the list of pictures seen; until it is built nothing is kept.
void NotSeen(Engine&, const std::string&) {}
// The staff roll draws its own background; until it is built the roll has none.
void NoRollBackground(Engine&, const std::string&) {}

// Pictures come from the engine's archives.
std::optional<PictureBuffer> ArchivePicture(Engine& engine, const std::string& name) {
  return LoadPicture(engine.archives, name);
}

}  // namespace

SceneCalls DefaultSceneCalls() {
  SceneCalls calls{};
  calls.loadPicture = ArchivePicture;
  calls.registerSeen = NotSeen;
  calls.setStaffRollBackground = NoRollBackground;
  calls.startTransition = StartTransition;
  calls.transitionRunning = TransitionRunning;
  calls.transitionStep = TransitionStep;
  calls.shakeStep = ShakeStep;
  calls.drawMovie = DrawMovie;
  calls.playMovieSound = PlayMovieSound;
  calls.stopMovieSound = StopMovieSound;
  calls.releaseTransitionGraphics = ReleaseTransitionGraphics;
  calls.reloadRulePicture = ReloadRulePicture;
  calls.refreshHistoryLayer = RefreshTextLayer;
  calls.drawMessageWindow = DrawMessageWindow;
  calls.drawClickWait = DrawClickWait;
  calls.blendMessageWindow = BlendMessageWindow;
  calls.rebuildWindowGraphics = RebuildWindowGraphics;
  calls.rerunFace = RerunFace;
  calls.hideFace = HideFace;
  calls.reloadWindowPictures = InitWindow;
  return calls;
}

}  // namespace tova
