// The calls the dispatcher makes into the subsystems, as the engine ships them.
#include "app/engine.h"
#include "audio/sound.h"
#include "script/interpreter.h"
#include "scene/compose.h"
#include "scene/scene_layers.h"
#include "app/input.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/quick_buttons.h"
#include "screens/viewer_calls.h"

namespace tova {

FrameCalls DefaultFrameCalls() {
  FrameCalls calls{};
  calls.pollInput = PollInput;
  calls.updateAudio = UpdateSound;
  calls.decodeAudio = DecodeSoundAhead;
  calls.voicePlaying = IsVoicePlaying;
  calls.effectPlaying = IsEffectPlaying;
  calls.refreshButtons = RefreshButtons;
  calls.updateText = TickText;
  calls.clearPage = ClearPage;
  calls.stepScript = StepScript;
  calls.composeFrame = ComposeFrameCall;
  calls.clearSceneTransients = ClearSceneTransients;
  calls.stopAllSound = StopAllSound;
  calls.resetMessageWindow = ResetMessageWindow;
  calls.endRecollection = EndViewerRecollection;  // a recollection returns to its list
  return calls;
}

}  // namespace tova
