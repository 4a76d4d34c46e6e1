// The input targets as the engine ships them. Subsystems that are not part of the engine yet
// have a placeholder here that takes nothing, so a click falls through to the next owner.
#include "app/input_calls.h"

#include "app/engine.h"
#include "audio/sound.h"
#include "scene/effect_movie.h"
#include "scene/scene_layers.h"
#include "scene/transition.h"
#include "screens/screen_mode.h"
#include "script/interpreter.h"
#include "text/choice.h"

namespace tova {

namespace {

void Nothing(Engine&) {}
void NothingWithNumber(Engine&, int) {}
void NothingWithName(Engine&, const std::string&) {}
bool NotTaken(Engine&, int) { return false; }
bool No(Engine&) { return false; }
// The transitions belong to the scene's own calls.
void StartSceneTransition(Engine& engine, int transition) { engine.scene.calls.startTransition(engine, transition); }

// A jump (not a call) forgets the call stack and starts the script at its beginning.
bool JumpToScriptStart(Engine& engine, const std::string& name) { return JumpToScript(engine, name, false); }
int NoLine(Engine&) { return 0; }
// The replay button plays the last voice a CV command started.
void ReplayVoice(Engine& engine) { PlayVoice(engine, engine.sound.lastVoiceName); }

// A screen whose owner is not present is not opened.
void NotOpened(Engine&) {}

}  // namespace

InputCalls DefaultInputCalls() {
  InputCalls calls{};
  calls.panelClick = NothingWithNumber;
  calls.panelHover = Nothing;
  calls.systemMenuClick = NotTaken;
  calls.systemMenuHover = Nothing;
  calls.askPlayer = NothingWithNumber;
  calls.setScreenMode = SwitchScreenMode;
  calls.openBacklog = NotOpened;
  calls.backlogClick = NothingWithNumber;
  calls.backlogRelease = NothingWithNumber;
  calls.backlogHover = Nothing;
  calls.backlogWheel = Nothing;
  calls.openHistory = NotOpened;
  calls.historyClick = NothingWithNumber;
  calls.historyScroll = Nothing;
  calls.openConfig = NotOpened;
  calls.configClick = NothingWithNumber;
  calls.configHover = Nothing;
  calls.openSaveScreen = NotOpened;
  calls.openLoadScreen = NotOpened;
  calls.saveLoadClick = NothingWithNumber;
  calls.saveLoadHover = Nothing;
  calls.quickSave = Nothing;
  calls.quickLoad = Nothing;
  calls.openDictionary = NotOpened;
  calls.dictionaryClick = NothingWithNumber;
  calls.dictionaryRelease = NothingWithNumber;
  calls.dictionaryHover = Nothing;
  calls.dictionaryWheel = Nothing;
  calls.mapClick = NothingWithNumber;
  calls.mapRelease = NothingWithNumber;
  calls.mapHover = Nothing;
  calls.mapWheel = Nothing;
  calls.choiceOpen = ChoiceOpen;
  calls.inputLocked = No;
  calls.choiceClick = ClickChoice;
  calls.choiceHover = HoverChoice;
  calls.clickMapClick = ClickChoice;
  calls.viewerClick = NothingWithNumber;
  calls.viewerRelease = NothingWithNumber;
  calls.viewerHover = Nothing;
  calls.viewerWheel = Nothing;
  calls.staffRollClick = NothingWithNumber;
  calls.staffRollLine = NothingWithName;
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
  calls.setBackground = SetBackground;
  calls.startTransition = StartSceneTransition;
  calls.lastSprLine = NoLine;
  calls.runScriptFromStart = JumpToScriptStart;
  return calls;
}

}  // namespace tova
