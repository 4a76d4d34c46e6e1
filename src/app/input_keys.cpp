// The key-press and key-release handlers: the keyboard table with its key-disable switches.
#include "app/engine.h"
#include "app/focus.h"
#include "app/speech.h"
#include "app/input.h"
#include "platform/keymap.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/sys_command.h"

namespace tova {

namespace {

using namespace platform;

// The game's key-disable switches: 0 W, 1 S and L, 2 A, 3 R, 4 Up and Down, 5 Page Up and Down.
bool Disabled(const Engine& engine, int switchNumber) { return engine.config.keyDisable[switchNumber] != 0; }

bool InGame(const Engine& engine) { return SVar(engine, svar::kPlayContext) != 0; }

// Space: shows a hidden window again, or hides a shown one.
bool ToggleWindow(Engine& engine) {
  if (!InGame(engine)) return false;
  if (engine.state.systemScreen == kScreenWindowHidden) {
    OpenWindow(engine, 500);
    engine.state.systemScreen = kScreenNone;
  } else if (SVar(engine, svar::kWindowShown) == 1) {
    SysCommand(engine, kCommandHideWindow);
  }
  return true;
}

bool ArrowWheel(Engine& engine, int notches) {
  if (Disabled(engine, 4) || !InGame(engine)) return false;
  engine.state.wheelNotches = notches;
  return WheelTurn(engine);
}

bool PageKey(Engine& engine, int notches) {
  EngineState& state = engine.state;
  if (Disabled(engine, 5)) return false;
  if (state.systemScreen == kScreenHistory) {
    state.wheelNotches = notches;
    if (Screen* history = SystemScreenOf(engine, kScreenHistory)) history->Wheel(engine, notches);
  } else if (notches > 0 && state.gameMode >= kModeStory && state.gameMode <= kModeClickMap &&
             state.dialogActive == 0 && !OverlayShowing(engine, kOverlaySystemMenu)) {
    OpenSystemScreen(engine, kScreenHistory);
  }
  return true;
}

// A Ctrl key skips while held, over text read before (or any text with the skip kind 2).
bool HoldSkip(Engine& engine) {
  if (SVar(engine, svar::kLineRead) != 0 || GVar(engine, gvar::kSkipKind) == 2) {
    engine.inputCalls.stopVoice(engine);
    engine.state.skipMode = 1;
  }
  return true;
}

bool AltHeld(const Engine& engine) {
  const uint8_t* keys = engine.input.keys[engine.input.current];
  return keys[kKeyLeftAlt] != 0 || keys[kKeyRightAlt] != 0;
}

// F11 and Alt+Enter, the desktop's usual keys: full screen and back to the window.
bool ToggleFullScreen(Engine& engine) {
  engine.inputCalls.setScreenMode(engine, engine.state.screenState == 1 ? 0 : 1);
  return true;
}

// A message-window command when the condition holds; not taken otherwise.
bool Command(Engine& engine, bool allowed, int command) {
  if (!allowed) return false;
  SysCommand(engine, command);
  return true;
}

// The open panel, system screen or game mode sees a key before the keyboard table.
bool ScreenKey(Engine& engine, int key) {
  const EngineState& state = engine.state;
  if (state.dialogActive != 0) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->Key(engine, key);
    return true;
  }
  if (Screen* screen = SystemScreenOf(engine, state.systemScreen); screen != nullptr && screen->Key(engine, key)) {
    return true;
  }
  Screen* mode = ModeScreenOf(engine, state.gameMode);
  return mode != nullptr && mode->Key(engine, key);
}

}  // namespace

bool KeyPress(Engine& engine, int key) {
  EngineState& state = engine.state;
  // With Alt held a key is the desktop's, never the game's: Alt+Enter toggles full screen, and
  // nothing else reaches a screen or the story.
  if (AltHeld(engine)) return (key == kKeyReturn || key == kKeyNumpadEnter) && ToggleFullScreen(engine);
  if (FocusKeyDown(engine, key)) return true;
  if (ScreenKey(engine, key)) return true;
  switch (key) {
    case kKeyEscape:
      return ButtonPress(engine, kMouseRight, PressSource::kKey);
    case kKeyReturn:
    case kKeyNumpadEnter:
      return ButtonPress(engine, kMouseLeft, PressSource::kKey);
    case kKeyF11:
      return ToggleFullScreen(engine);
    case kKeySpace:
      return ToggleWindow(engine);
    case kKeyBackspace:
      return Command(engine, InGame(engine), kCommandBacklog);
    case kKeyW:
      if (Disabled(engine, 0)) return false;
      engine.inputCalls.setScreenMode(engine, state.screenState == 2 ? 0 : 2);
      return true;
    case kKeyS:
      return Command(engine, !Disabled(engine, 1) && SVar(engine, svar::kPlayContext) == 1, kCommandQuickSave);
    case kKeyL:
      return Command(engine, !Disabled(engine, 1), kCommandQuickLoad);
    case kKeyA:
      return Command(engine, !Disabled(engine, 2) && InGame(engine), kCommandAuto);
    case kKeyR:
      return Command(engine, !Disabled(engine, 3) && InGame(engine), kCommandReplayVoice);
    case kKeyUp:
      return ArrowWheel(engine, 2);
    case kKeyDown:
      return ArrowWheel(engine, -2);
    case kKeyPageUp:
      return PageKey(engine, 2);
    case kKeyPageDown:
      return PageKey(engine, -2);
    case kKeyLeftControl:
    case kKeyRightControl:
      return HoldSkip(engine);
    case kKeyV:
      ToggleSelfVoicing(engine);
      return true;
    default:
      return false;
  }
}

bool KeyRelease(Engine& engine, int key) {
  if (FocusKeyUp(engine, key)) return true;
  if (key != kKeyLeftControl && key != kKeyRightControl) return false;
  engine.state.skipMode = 0;
  return true;
}

}  // namespace tova
