// The calls the dispatcher makes into the subsystems, as the engine ships them. A subsystem that
// is not part of the engine yet has a placeholder here that leaves the frame to the others.
#include "app/engine.h"
#include "audio/sound.h"
#include "script/interpreter.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "app/input.h"
#include "text/choice.h"
#include "text/click_map.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/quick_buttons.h"

namespace tova {

namespace {

void Nothing(Engine&) {}
bool ScriptNotAlongside(Engine&) { return false; }
// Closing a system screen whose owner is not present just drops the screen.
void CloseScreen(Engine& engine) { engine.state.systemScreen = kScreenNone; }

}  // namespace

FrameCalls DefaultFrameCalls() {
  FrameCalls calls{};
  calls.pollInput = PollInput;
  calls.updateAudio = UpdateSound;
  calls.voicePlaying = IsVoicePlaying;
  calls.effectPlaying = IsEffectPlaying;
  calls.refreshButtons = RefreshButtons;
  calls.updateText = TickText;
  calls.clearPage = ClearPage;
  calls.stepScript = StepScript;
  calls.backlogFrame = Nothing;
  calls.configFrame = Nothing;
  calls.dictionaryFrame = Nothing;
  calls.mapFrame = Nothing;
  calls.staffRollRunsScript = ScriptNotAlongside;
  calls.staffRollFrame = Nothing;
  calls.composeFrame = ComposeFrameCall;
  calls.closeBacklog = CloseScreen;
  calls.closeConfig = CloseScreen;
  calls.closeSaveLoad = CloseScreen;
  calls.closeDictionary = CloseScreen;
  calls.clearSceneTransients = ClearSceneTransients;
  calls.stopAllSound = StopAllSound;
  calls.resetMessageWindow = ResetMessageWindow;
  calls.endRecollection = Nothing;
  calls.endChoice = EndChoices;
  calls.endClickMap = EndClickMap;
  calls.endMapScreen = Nothing;
  calls.endViewer = Nothing;
  return calls;
}

}  // namespace tova
