#include "app/run_frame.h"

#include "app/engine.h"
#include "app/main_loop.h"

namespace tova {

namespace {

// Ends a page or line wait; a page wait clears the page for the next one.
void EndClickWait(Engine& engine) {
  if (engine.state.waitState == kWaitPage) engine.calls.clearPage(engine);
  engine.state.waitState = kWaitNone;
}

// Steps the interpreter for as long as the frame's slice allows (at least once).
void RunScriptSlice(Engine& engine) {
  EngineState& state = engine.state;
  for (;;) {
    uint8_t result = engine.calls.stepScript(engine);
    while (state.rerunScript) {
      state.rerunScript = 0;
      // A command reached this way that ends the slice (a wait, a transition) still ends it, so
      // that a wait right after a scene command shows the changed scene for its time.
      if (engine.calls.stepScript(engine) == kStepStop) result = kStepStop;
    }
    if (state.presentationLock != PresentationLock::kNone || result == kStepStop) return;
    if (result != kStepContinue) continue;
    if (engine.platform->NowMs() > state.frameStartMs + kScriptSliceMs) return;
  }
}

void RunStoryFrame(Engine& engine) {
  EngineState& state = engine.state;
  if (state.skipMode && (state.waitState == kWaitPage || state.waitState == kWaitLine)) {
    EndClickWait(engine);
  }
  switch (state.waitState) {
    case kWaitNone:
      RunScriptSlice(engine);
      break;
    case kWaitPage:
    case kWaitLine:
      if (state.autoMode && state.autoCountdown > 0) {
        state.autoCountdown -= 1;
        // The page waits for the voice: hold the countdown at 1 while it plays.
        if (state.autoCountdown == 0 && engine.calls.voicePlaying(engine)) state.autoCountdown = 1;
        if (state.autoCountdown == 0) EndClickWait(engine);
      }
      break;
    case kWaitVoice:
      if (!engine.calls.voicePlaying(engine)) state.waitState = kWaitNone;
      break;
    case kWaitEffect:
      if (!engine.calls.effectPlaying(engine)) state.waitState = kWaitNone;
      break;
    case kWaitVoiceAndEffect:
      if (!engine.calls.voicePlaying(engine) && !engine.calls.effectPlaying(engine)) state.waitState = kWaitNone;
      break;
    default:
      break;
  }
  engine.calls.updateText(engine);
}

// The system-screen step; true when a system screen owns the frame.
bool RunSystemScreen(Engine& engine) {
  EngineState& state = engine.state;
  if (state.systemScreen == kScreenNone && state.previousSystemScreen != kScreenNone) {
    engine.calls.refreshButtons(engine);
  }
  state.previousSystemScreen = state.systemScreen;
  switch (state.systemScreen) {
    case kScreenNone:
      return false;
    case kScreenBacklog:
      engine.calls.backlogFrame(engine);
      return true;
    case kScreenConfig:
      engine.calls.configFrame(engine);
      return true;
    case kScreenDictionary:
      engine.calls.dictionaryFrame(engine);
      return true;
    default:
      return true;
  }
}

void RunGameMode(Engine& engine) {
  switch (engine.state.gameMode) {
    case kModeStory:
      RunStoryFrame(engine);
      break;
    case kModeMap:
      engine.calls.mapFrame(engine);
      break;
    case kModeStaffRoll:
      if (engine.calls.staffRollRunsScript(engine)) engine.calls.stepScript(engine);
      engine.calls.staffRollFrame(engine);
      break;
    default:
      break;  // idle, choices, click maps and the viewer act on input only
  }
}

// Steps 2 to 7 of the frame; returns early where a step owns the frame.
void RunFrameLogic(Engine& engine) {
  EngineState& state = engine.state;
  engine.calls.updateAudio(engine);
  if (state.timedWaitMs > 0) {
    state.timedWaitMs -= 16 * (1 + state.lagFrames);
    if (state.timedWaitMs < 0) state.timedWaitMs = 0;
    return;
  }
  if (state.presentationLock != PresentationLock::kNone || state.dialogActive != 0) return;
  if (RunSystemScreen(engine)) return;
  RunGameMode(engine);
}

}  // namespace

void RunFrame(Engine& engine) {
  if (!engine.calls.pollInput(engine)) RunFrameLogic(engine);
  engine.calls.composeFrame(engine);
}

int RunFrameLite(Engine& engine) {
  EngineState& state = engine.state;
  state.frameStartMs = engine.platform->NowMs();
  engine.calls.pollInput(engine);
  engine.calls.updateAudio(engine);
  engine.calls.composeFrame(engine);
  state.lagFrames = MeasureLag(engine.platform->NowMs() - state.frameStartMs);
  PresentFrame(engine);
  return state.lagFrames;
}

void ResetPresentation(Engine& engine) {
  EngineState& state = engine.state;
  FrameCalls& calls = engine.calls;
  switch (state.systemScreen) {
    case kScreenWindowHidden:
      state.systemScreen = kScreenNone;
      break;
    case kScreenBacklog:
    case kScreenHistory:
      calls.closeBacklog(engine);
      break;
    case kScreenConfig:
      calls.closeConfig(engine);
      break;
    case kScreenSaveLoad:
      calls.closeSaveLoad(engine);
      break;
    case kScreenDictionary:
      calls.closeDictionary(engine);
      break;
    default:
      break;
  }
  calls.clearSceneTransients(engine);
  state.rerunScript = 0;
  calls.stopAllSound(engine);
  calls.resetMessageWindow(engine);
  if (PlayContext(engine) == 2) {
    calls.endRecollection(engine);
    PlayContext(engine) = 0;
  }
  switch (state.gameMode) {
    case kModeChoice:
      calls.endChoice(engine);
      break;
    case kModeClickMap:
      calls.endClickMap(engine);
      break;
    case kModeMap:
      calls.endMapScreen(engine);
      break;
    case kModeViewer:
      calls.endViewer(engine);
      break;
    default:
      break;
  }
  if (state.gameMode != kModeIdle && state.gameMode != kModeStory && state.gameMode != kModeStaffRoll) {
    state.gameMode = kModeStory;
  }
  state.waitState = kWaitNone;
  calls.clearPage(engine);
}

}  // namespace tova
