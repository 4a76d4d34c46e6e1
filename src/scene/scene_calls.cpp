// The scene's calls into other subsystems, as the engine ships them. A subsystem that is not
// part of the engine yet has a placeholder here that leaves its step empty.
#include "scene/scene_calls.h"

#include "app/engine.h"
#include "archive/load_picture.h"
#include "scene/effect_movie.h"
#include "scene/rule_mask.h"
#include "scene/shake.h"
#include "scene/transition.h"
#include "text/choice.h"
#include "text/click_map.h"
#include "text/face.h"
#include "text/message_window.h"
#include "text/panic_screen.h"
#include "text/window_draw.h"

namespace tova {

namespace {

void Nothing(Engine&) {}
void NothingOnImage(Engine&, int) {}
bool No(Engine&) { return false; }
void NotSeen(Engine&, const std::string&) {}
void NoRollBackground(Engine&, const std::string&) {}

}  // namespace

SceneCalls DefaultSceneCalls() {
  SceneCalls calls{};
  calls.loadPicture = LoadPicture;
  calls.registerSeen = NotSeen;
  calls.setStaffRollBackground = NoRollBackground;
  calls.startTransition = StartTransition;
  calls.transitionRunning = TransitionRunning;
  calls.transitionStep = TransitionStep;
  calls.shakeStep = ShakeStep;
  calls.drawMovie = DrawMovie;
  calls.releaseTransitionGraphics = ReleaseTransitionGraphics;
  calls.reloadRulePicture = ReloadRulePicture;
  calls.refreshHistoryLayer = RefreshTextLayer;
  calls.drawPanic = DrawPanicScreen;
  calls.drawClickMap = DrawClickMap;
  calls.drawMapScreen = Nothing;
  calls.drawViewer = Nothing;
  calls.drawStaffRoll = Nothing;
  calls.drawMessageWindow = DrawMessageWindow;
  calls.drawClickWait = DrawClickWait;
  calls.drawChoices = DrawChoices;
  calls.drawSystemScreen = Nothing;
  calls.drawDialog = Nothing;
  calls.drawSystemMenu = Nothing;
  calls.systemMenuOpen = No;
  calls.blendClickMapBase = BlendClickMapBase;
  calls.composeMapThumbnail = NothingOnImage;
  calls.blendMessageWindow = BlendMessageWindow;
  calls.blendChoices = BlendChoices;
  calls.rebuildWindowGraphics = RebuildWindowGraphics;
  calls.rebuildDialogGraphics = Nothing;
  calls.rebuildScreenGraphics = Nothing;
  calls.rebuildChoiceGraphics = RebuildChoiceGraphics;
  calls.rebuildClickMapGraphics = RebuildClickMapGraphics;
  calls.rebuildMapScreen = Nothing;
  calls.rebuildViewer = Nothing;
  calls.rerunFace = RerunFace;
  calls.hideFace = HideFace;
  calls.reloadWindowPictures = InitWindow;
  return calls;
}

}  // namespace tova
