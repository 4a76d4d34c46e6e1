/*
 * Runs quick-button command n, but only when no system screen is open and the game mode takes
 * commands. Save-related commands also check the script's save control, where higher values forbid
 * more: a save needs 0, a load 1 or less, the config screen 2 or less. Skip and auto exclude each
 * other, since each toggle clears the other. A command that passes the first check ends by
 * clearing the hover and refreshing the buttons, so the active states show the new modes.
 */
#include "text/sys_command.h"

#include "app/engine.h"
#include "text/message_text.h"
#include "script/system_vars.h"
#include "text/message_window.h"
#include "text/panic_screen.h"
#include "text/quick_buttons.h"

namespace tova {

namespace {

constexpr int kSoundButton = 1;

void ToggleSkip(Engine& engine) {
  EngineState& state = engine.state;
  WindowState& window = engine.window;
  state.autoMode = 0;
  engine.inputCalls.playSystemSound(engine, kSoundButton);
  bool read = SVar(engine, svar::kLineRead) != 0;
  int wasSkipping = state.skipMode;
  // Skip kind 0 toggles skip on a read line and forces it off on an unread one. Kind 1 toggles
  // skip on a read line with skipAll following it, and on an unread line toggles skipAll alone.
  // Other kinds toggle skip whatever the line.
  switch (GVar(engine, gvar::kSkipKind)) {
    case 0:
      state.skipMode = read ? !state.skipMode : 0;
      window.skipAll = 0;
      break;
    case 1:
      if (read) {
        state.skipMode = !wasSkipping;
        window.skipAll = state.skipMode;
      } else {
        window.skipAll = !window.skipAll;
        state.skipMode = 0;
      }
      break;
    default:
      state.skipMode = !state.skipMode;
      window.skipAll = 0;
      break;
  }
  // The voice stops only when skipping starts, not when it continues or ends.
  if (state.skipMode && !wasSkipping) engine.inputCalls.stopVoice(engine);
}

void ToggleAuto(Engine& engine) {
  EngineState& state = engine.state;
  engine.inputCalls.playSystemSound(engine, kSoundButton);
  state.skipMode = 0;
  if (state.autoMode != 0) {
    state.autoMode = 0;
    state.autoCountdown = 0;
    if (engine.text.typingState == kTypingActive) FlushLine(engine);
    return;
  }
  // Example: speed 0 gives 255 / 16 + 1 = 16, speed 128 gives 127 / 16 + 1 = 8, and speed 255
  // gives 1.
  state.autoMode = (255 - GVar(engine, gvar::kAutoSpeed)) / 16 + 1;
  // A wait that began while auto was off gets its countdown loaded here.
  if (state.waitState != kWaitNone) LoadAutoCountdown(engine, 10);
}

}  // namespace

void SysCommand(Engine& engine, int n) {
  EngineState& state = engine.state;
  InputCalls& calls = engine.inputCalls;
  if (state.systemScreen != kScreenNone || state.gameMode == kModeIdle || state.gameMode >= kModeViewer) return;
  int saveControl = SVar(engine, svar::kSaveControl);
  switch (n) {
    case kCommandSkip:
      ToggleSkip(engine);
      break;
    case kCommandHideWindow:
      if (SVar(engine, svar::kWindowShown) == 1) {
        CloseWindow(engine, 1000);
        // With this screen set, later commands return at the first check until the window is shown
        // again.
        state.systemScreen = kScreenWindowHidden;
      }
      break;
    case kCommandBacklog:
      FlushLine(engine);
      OpenSystemScreen(engine, kScreenBacklog);
      break;
    case kCommandAuto:
      ToggleAuto(engine);
      break;
    case kCommandQuickSave:
      if (saveControl == 0 && SVar(engine, svar::kPlayContext) == 1) {
        FlushLine(engine);
        // "Saved" only when a file was written: a failed save has told the player already, and
        // a game without a quick-save page has nothing to save to.
        if (calls.quickSave(engine)) OpenOverlay(engine, kOverlayPanel, kPanelSaved);
      }
      break;
    case kCommandQuickLoad:
      if (saveControl <= 1) {
        FlushLine(engine);
        calls.quickLoad(engine);
      }
      break;
    case kCommandSaveScreen:
      if (saveControl == 0) OpenSystemScreen(engine, kScreenSaveLoad, kOpenSave);
      break;
    case kCommandLoadScreen:
      FlushLine(engine);
      if (saveControl <= 1) OpenSystemScreen(engine, kScreenSaveLoad, kOpenLoad);
      break;
    case kCommandConfig:
      if (saveControl <= 2) OpenSystemScreen(engine, kScreenConfig);
      break;
    case kCommandReplayVoice:
      calls.replayVoice(engine);
      break;
    case 11:
    case 12:
      OpenSystemScreen(engine, kScreenDictionary);
      break;
    case 13:
    case 14:
    case 15:
      OpenOverlay(engine, kOverlayPanel, SVar(engine, svar::kPlayContext) == 2 ? kPanelEndRecollection : kPanelExit);
      break;
    case kCommandPanic:
      FlushLine(engine);
      OpenPanicScreen(engine);
      break;
    default:
      break;
  }
  // The hover is cleared here because RefreshButtons leaves it untouched when the command opened a
  // screen above the backlog.
  engine.window.hoveredButton = 0;
  RefreshButtons(engine);
}

}  // namespace tova
