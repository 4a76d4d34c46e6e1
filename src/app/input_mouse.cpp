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

// A click on a line that stands whole while the script has not reached its wait yet (it does in
// this frame's script step, which the click lets run): the click is kept for that wait instead of
// being spent on nothing.
void KeepClickForWait(Engine& engine) {
  const TextState& text = engine.text;
  if (engine.state.gameMode == kModeStory && text.typingState == kTypingIdle && !text.hasPending) {
    engine.state.clickAhead = 1;
  }
}

// A left click in the story: completes the typing line, or ends a page or line wait.
bool ClickAdvance(Engine& engine, int pressed) {
  if ((pressed & kMouseLeft) == 0) return false;
  return AdvanceText(engine);
}

bool StoryClick(Engine& engine, int pressed, PressSource source) {
  EngineState& state = engine.state;
  if (source == PressSource::kPointer && OutsideGameScreen(engine)) return false;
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

bool AdvanceText(Engine& engine) {
  EngineState& state = engine.state;
  switch (state.waitState) {
    case kWaitNone:
      KeepClickForWait(engine);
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

bool ButtonPress(Engine& engine, int pressed, PressSource source) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  Screen* menu = Overlay(engine, kOverlaySystemMenu);
  if (menu != nullptr && state.gameMode >= kModeStory && state.gameMode <= kModeViewer && !engine.choices.open &&
      menu->Press(engine, pressed)) {
    return true;
  }
  if (source == PressSource::kPointer && state.mouseY < 0) return false;
  if (state.dialogActive != 0) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->Press(engine, pressed);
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
  // A click during a timed pause ends the pause only; the wait after it still waits.
  const bool endsPause = state.timedWaitMs > 0;
  state.timedWaitMs = 0;
  StopVoiceUnlessKept(engine);
  // An open system screen takes every press, built or not.
  if (state.systemScreen != kScreenNone) {
    Screen* screen = SystemScreenOf(engine, state.systemScreen);
    return screen == nullptr || screen->Press(engine, pressed);
  }
  if (calls.inputLocked(engine)) return false;
  switch (state.gameMode) {
    case kModeStory: {
      const bool taken = StoryClick(engine, pressed, source);
      if (endsPause) state.clickAhead = 0;
      return taken;
    }
    case kModeIdle:
      return ClickAdvance(engine, pressed);
    default: {
      Screen* mode = ModeScreenOf(engine, state.gameMode);
      return mode == nullptr || mode->Press(engine, pressed);
    }
  }
}

bool ButtonRelease(Engine& engine, int released) {
  EngineState& state = engine.state;
  if (Screen* screen = SystemScreenOf(engine, state.systemScreen); screen != nullptr && screen->Release(engine, released)) {
    return true;
  }
  Screen* mode = ModeScreenOf(engine, state.gameMode);
  return mode != nullptr && mode->Release(engine, released);
}

bool MouseMove(Engine& engine) {
  EngineState& state = engine.state;
  if (state.dialogActive != 0) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->Hover(engine);
    return true;
  }
  if (Screen* screen = SystemScreenOf(engine, state.systemScreen); screen != nullptr && screen->Hover(engine)) {
    return true;
  }
  if (state.gameMode >= kModeStory && state.gameMode <= kModeViewer) {
    if (Screen* menu = Overlay(engine, kOverlaySystemMenu)) menu->Hover(engine);
  }
  if (state.gameMode == kModeStory) {
    RefreshButtons(engine);
  } else if (Screen* mode = ModeScreenOf(engine, state.gameMode)) {
    mode->Hover(engine);
  }
  return true;
}

bool WheelTurn(Engine& engine) {
  EngineState& state = engine.state;
  // A panel or an open system menu holds the story: the wheel does nothing behind it.
  if (state.dialogActive != 0 || OverlayShowing(engine, kOverlaySystemMenu)) return true;
  // The viewer takes the wheel even outside a game, and does nothing with it.
  if (state.gameMode == kModeViewer) {
    if (Screen* viewer = ModeScreenOf(engine, kModeViewer)) viewer->Wheel(engine, state.wheelNotches);
    return true;
  }
  if (SVar(engine, svar::kPlayContext) == 0) return false;
  if (state.systemScreen != kScreenNone) {
    Screen* screen = SystemScreenOf(engine, state.systemScreen);
    return screen != nullptr && screen->Wheel(engine, state.wheelNotches);
  }
  if (Screen* mode = ModeScreenOf(engine, state.gameMode); mode != nullptr && mode->Wheel(engine, state.wheelNotches)) {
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
    } else if (state.waitState == kWaitNone) {
      KeepClickForWait(engine);
    }
    return true;
  }
  // Away from the player: back into the history once the page is complete.
  if (typing) return false;
  FlushLine(engine);
  OpenSystemScreen(engine, GVar(engine, gvar::kWheelBacklog) != 0 ? kScreenBacklog : kScreenHistory);
  return true;
}

}  // namespace tova
