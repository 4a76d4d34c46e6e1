// The input targets as the engine ships them.
#include "app/input_calls.h"

#include "app/engine.h"
#include "audio/sound.h"
#include "scene/effect_movie.h"
#include "scene/scene_layers.h"
#include "scene/transition.h"
#include "screens/save_data.h"
#include "screens/screen_mode.h"
#include "script/interpreter.h"
#include "text/message_font.h"

namespace tova {

namespace {

bool No(Engine&) { return false; }
// The transitions belong to the scene's own calls.
void StartSceneTransition(Engine& engine, int transition) { engine.scene.calls.startTransition(engine, transition); }

// A jump (not a call) forgets the call stack and starts the script at its beginning.
bool JumpToScriptStart(Engine& engine, const std::string& name) { return JumpToScript(engine, name, false); }
// The replay button plays the last voice a CV command started.
void ReplayVoice(Engine& engine) { PlayVoice(engine, engine.sound.lastVoiceName); }

void QuickLoadCall(Engine& engine) { QuickLoad(engine); }

}  // namespace

InputCalls DefaultInputCalls() {
  InputCalls calls{};
  calls.setScreenMode = SwitchScreenMode;
  calls.quickSave = QuickSave;
  calls.quickLoad = QuickLoadCall;
  calls.inputLocked = No;
  calls.stopMovie = StopMovie;
  calls.endSkippablePresentation = EndSkippablePresentation;
  calls.stopVoice = StopVoice;
  calls.playVoice = PlayVoice;
  calls.replayVoice = ReplayVoice;
  calls.playEffect = PlayEffect;
  calls.stopEffect = StopEffect;
  calls.playSystemSound = PlaySystemEffect;
  // The volumes follow the screen: the panic screen silences the music and loop effects.
  calls.pauseAllSound = ApplyVolumes;
  calls.resumeAllSound = ApplyVolumes;
  calls.rebuildMessageFont = RebuildMessageFont;
  calls.setBackground = SetBackground;
  calls.startTransition = StartSceneTransition;
  calls.runScriptFromStart = JumpToScriptStart;
  return calls;
}

}  // namespace tova
