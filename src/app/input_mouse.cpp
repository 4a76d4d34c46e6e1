// The button, mouse-move and wheel handlers.
#include "app/engine.h"
#include "app/input.h"
#include "text/message_text.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/panic_screen.h"
#include "text/quick_buttons.h"

namespace tova {

namespace {

using platform::kMouseLeft;

bool OutsideGameScreen(const Engine& engine) {
  const EngineState& state = engine.state;
  return state.mouseX < 0 || state.mouseY < 0 || state.mouseX >= state.screenWidth ||
         state.mouseY >= state.screenHeight;
}

void StopVoiceUnlessKept(Engine& engine) {
  if (GVar(engine, gvar::kClickKeepsVoice) == 0) engine.inputCalls.stopVoice(engine);
}

// A left click in the story: completes the typing line, or ends a page or line wait.
bool ClickAdvance(Engine& engine, int pressed) {
  EngineState& state = engine.state;
  if ((pressed & kMouseLeft) == 0) return false;
  switch (state.waitState) {
    case kWaitNone:
      FlushLine(engine);
      return true;
    case kWaitPage:
      engine.calls.clearPage(engine);
      state.waitState = kWaitNone;
      return true;
    case kWaitLine:
      state.waitState = kWaitNone;
      return true;
    default:
      return false;
  }
}

// A press while a system screen is open goes to that screen.
bool SystemScreenClick(Engine& engine, int pressed) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  switch (state.systemScreen) {
    case kScreenWindowHidden:
      OpenWindow(engine, 500);
      state.systemScreen = kScreenNone;
      return true;
    case kScreenBacklog:
      calls.backlogClick(engine, pressed);
      return true;
    case kScreenHistory:
      calls.historyClick(engine, pressed);
      return true;
    case kScreenConfig:
      calls.configClick(engine, pressed);
      return true;
    case kScreenSaveLoad:
      calls.saveLoadClick(engine, pressed);
      return true;
    case kScreenDictionary:
      calls.dictionaryClick(engine, pressed);
      return true;
    case kScreenPanic:
      ClosePanicScreen(engine);
      return true;
    default:
      return false;
  }
}

bool StoryClick(Engine& engine, int pressed) {
  EngineState& state = engine.state;
  if (OutsideGameScreen(engine)) return false;
  if (state.skipMode) {
    state.skipMode = 0;
    engine.window.skipAll = 0;
    RefreshButtons(engine);
    return true;
  }
  if (state.autoMode) {
    state.autoMode = 0;
    RefreshButtons(engine);
    return true;
  }
  if ((pressed & kMouseLeft) && ButtonClick(engine)) return true;
  return ClickAdvance(engine, pressed);
}

}  // namespace

bool ButtonPress(Engine& engine, int pressed) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  if (state.gameMode >= kModeStory && state.gameMode <= kModeViewer && !calls.choiceOpen(engine) &&
      calls.systemMenuClick(engine, pressed)) {
    return true;
  }
  if (state.mouseY < 0) return false;
  if (state.dialogActive != 0) {
    calls.panelClick(engine, pressed);
    return true;
  }
  if (state.presentationLock == PresentationLock::kUnskippable) {
    calls.stopMovie(engine);
    return false;
  }
  if (state.presentationLock == PresentationLock::kSkippable) {
    calls.endSkippablePresentation(engine);
    return true;
  }
  state.timedWaitMs = 0;
  StopVoiceUnlessKept(engine);
  if (SystemScreenClick(engine, pressed)) return true;
  if (calls.inputLocked(engine)) return false;
  switch (state.gameMode) {
    case kModeStory:
      return StoryClick(engine, pressed);
    case kModeChoice:
      if ((pressed & kMouseLeft) && ButtonClick(engine)) return true;
      calls.choiceClick(engine, pressed);
      return true;
    case kModeClickMap:
      calls.clickMapClick(engine, pressed);
      return true;
    case kModeMap:
      calls.mapClick(engine, pressed);
      return true;
    case kModeViewer:
      calls.viewerClick(engine, pressed);
      return true;
    case kModeStaffRoll:
      calls.staffRollClick(engine, pressed);
      return true;
    case kModeIdle:
      return ClickAdvance(engine, pressed);
    default:
      return false;
  }
}

bool ButtonRelease(Engine& engine, int released) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  if (state.systemScreen == kScreenBacklog) {
    calls.backlogRelease(engine, released);
    return true;
  }
  if (state.systemScreen == kScreenDictionary) {
    calls.dictionaryRelease(engine, released);
    return true;
  }
  if (state.gameMode == kModeMap) calls.mapRelease(engine, released);
  if (state.gameMode == kModeViewer) calls.viewerRelease(engine, released);
  return false;
}

bool MouseMove(Engine& engine) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  if (state.dialogActive != 0) {
    calls.panelHover(engine);
    return true;
  }
  switch (state.systemScreen) {
    case kScreenBacklog:
      calls.backlogHover(engine);
      return true;
    case kScreenConfig:
      calls.configHover(engine);
      return true;
    case kScreenSaveLoad:
      calls.saveLoadHover(engine);
      return true;
    case kScreenDictionary:
      calls.dictionaryHover(engine);
      return true;
    default:
      break;
  }
  if (state.gameMode >= kModeStory && state.gameMode <= kModeViewer) calls.systemMenuHover(engine);
  switch (state.gameMode) {
    case kModeStory:
      RefreshButtons(engine);
      break;
    case kModeChoice:
      RefreshButtons(engine);
      calls.choiceHover(engine);
      break;
    case kModeClickMap:
      calls.choiceHover(engine);
      break;
    case kModeMap:
      calls.mapHover(engine);
      break;
    case kModeViewer:
      calls.viewerHover(engine);
      break;
    default:
      break;
  }
  return true;
}

bool WheelTurn(Engine& engine) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  if (state.dialogActive != 0) return true;
  if (state.gameMode == kModeViewer) {
    calls.viewerWheel(engine);
    return true;
  }
  if (SVar(engine, svar::kPlayContext) == 0) return false;
  switch (state.systemScreen) {
    case kScreenNone:
      break;
    case kScreenBacklog:
      calls.backlogWheel(engine);
      return true;
    case kScreenHistory:
      calls.historyScroll(engine);
      return true;
    case kScreenDictionary:
      calls.dictionaryWheel(engine);
      return true;
    default:  // hidden window, configuration, save and load, panic
      return false;
  }
  if (state.gameMode == kModeMap) {
    calls.mapWheel(engine);
    return true;
  }
  if (state.gameMode < kModeStory || state.gameMode > kModeClickMap || OutsideGameScreen(engine)) return false;
  bool typing = engine.text.typingState != kTypingIdle;
  if (state.wheelNotches < 0) {
    // Towards the player: as a click.
    StopVoiceUnlessKept(engine);
    if (typing) {
      FlushLine(engine);
    } else if (state.waitState == kWaitPage) {
      engine.calls.clearPage(engine);
      state.waitState = kWaitNone;
    } else if (state.waitState == kWaitLine) {
      state.waitState = kWaitNone;
    }
    return true;
  }
  // Away from the player: back into the history once the page is complete.
  if (typing) return false;
  FlushLine(engine);
  if (GVar(engine, gvar::kWheelBacklog) != 0) {
    calls.openBacklog(engine);
  } else {
    calls.openHistory(engine);
  }
  return true;
}

}  // namespace tova
