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
      if (state.clickAhead && (state.waitState == kWaitPage || state.waitState == kWaitLine)) {
        state.clickAhead = 0;
        EndClickWait(engine);
      }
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

// The system-screen step; true when a system screen owns the frame. A system screen that is not
// built still holds the game still while it is set.
bool RunSystemScreen(Engine& engine) {
  EngineState& state = engine.state;
  if (state.systemScreen == kScreenNone && state.previousSystemScreen != kScreenNone) {
    engine.calls.refreshButtons(engine);
  }
  state.previousSystemScreen = state.systemScreen;
  if (state.systemScreen == kScreenNone) return false;
  if (Screen* screen = SystemScreenOf(engine, state.systemScreen)) screen->Frame(engine);
  return true;
}

// Story play runs the script; the other modes (choices, click maps, the map screen, the viewer,
// the staff roll) do their own frame, most of them acting on input only.
void RunGameMode(Engine& engine) {
  if (engine.state.gameMode == kModeStory) {
    RunStoryFrame(engine);
    return;
  }
  if (Screen* screen = ModeScreenOf(engine, engine.state.gameMode)) screen->Frame(engine);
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

// True when the story may run on in a frame whose input was taken: nothing holds the script and
// the frame's slice has time left.
bool StoryMayRunOn(Engine& engine) {
  const EngineState& state = engine.state;
  return state.gameMode == kModeStory && state.waitState == kWaitNone && state.systemScreen == kScreenNone &&
         state.dialogActive == 0 && state.presentationLock == PresentationLock::kNone && state.timedWaitMs == 0 &&
         state.quitRequested == 0 && engine.platform->NowMs() <= state.frameStartMs + kScriptSliceMs;
}

// True when the input just taken ended a click wait of the story (the next line then comes in this
// same frame), or is a click kept for the wait the script is about to reach (that wait then ends
// as it begins).
bool ClickMovesStory(Engine& engine, int waitBefore) {
  const EngineState& state = engine.state;
  const bool endedWait = waitBefore == kWaitPage || waitBefore == kWaitLine;
  return (endedWait || state.clickAhead != 0) && StoryMayRunOn(engine);
}

}  // namespace

void RunFrame(Engine& engine) {
  const int waitBefore = engine.state.waitState;
  engine.state.clickAhead = 0;
  if (!engine.calls.pollInput(engine) || ClickMovesStory(engine, waitBefore)) RunFrameLogic(engine);
  // A kept click counts for the script step of its own frame only.
  engine.state.clickAhead = 0;
  engine.calls.composeFrame(engine);
}

int RunFrameLite(Engine& engine) {
  EngineState& state = engine.state;
  state.frameStartMs = engine.platform->NowMs();
  // The window's events are handled here too: closing the window during the effect ends the
  // game (the effect's loop stops on quitRequested), while a dropped file waits for the effect.
  if (engine.platform->ProcessMessages() == -1) {
    state.quitRequested = 1;
    return 0;
  }
  engine.input.holdDrops = true;
  engine.calls.pollInput(engine);
  engine.input.holdDrops = false;
  engine.calls.updateAudio(engine);
  engine.calls.composeFrame(engine);
  state.lagFrames = MeasureLag(engine.platform->NowMs() - state.frameStartMs);
  PresentFrame(engine);
  return state.lagFrames;
}

void ResetPresentation(Engine& engine) {
  EngineState& state = engine.state;
  FrameCalls& calls = engine.calls;
  // The panic picture stays until its own click.
  if (state.systemScreen != kScreenNone && state.systemScreen != kScreenPanic) {
    if (Screen* screen = SystemScreenOf(engine, state.systemScreen)) screen->Close(engine);
    state.systemScreen = kScreenNone;
  }
  calls.clearSceneTransients(engine);
  state.rerunScript = 0;
  calls.stopAllSound(engine);
  calls.resetMessageWindow(engine);
  if (PlayContext(engine) == 2) {
    calls.endRecollection(engine);
    PlayContext(engine) = 0;
  }
  if (state.gameMode != kModeIdle && state.gameMode != kModeStory && state.gameMode != kModeStaffRoll) {
    if (Screen* screen = ModeScreenOf(engine, state.gameMode)) screen->Close(engine);
    state.gameMode = kModeStory;
  }
  state.waitState = kWaitNone;
  calls.clearPage(engine);
}

}  // namespace tova
