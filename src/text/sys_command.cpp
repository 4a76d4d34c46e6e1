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
constexpr int kConfirmExit = 2;
constexpr int kConfirmSaved = 6;
constexpr int kConfirmEndRecollection = 8;

void ToggleSkip(Engine& engine) {
  EngineState& state = engine.state;
  WindowState& window = engine.window;
  state.autoMode = 0;
  engine.inputCalls.playSystemSound(engine, kSoundButton);
  bool read = SVar(engine, svar::kLineRead) != 0;
  int wasSkipping = state.skipMode;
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
  state.autoMode = (255 - GVar(engine, gvar::kAutoSpeed)) / 16 + 1;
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
        state.systemScreen = kScreenWindowHidden;
      }
      break;
    case kCommandBacklog:
      FlushLine(engine);
      calls.openBacklog(engine);
      break;
    case kCommandAuto:
      ToggleAuto(engine);
      break;
    case kCommandQuickSave:
      if (saveControl == 0 && SVar(engine, svar::kPlayContext) == 1) {
        FlushLine(engine);
        calls.quickSave(engine);
        calls.askPlayer(engine, kConfirmSaved);
      }
      break;
    case kCommandQuickLoad:
      if (saveControl <= 1) {
        FlushLine(engine);
        calls.quickLoad(engine);
      }
      break;
    case kCommandSaveScreen:
      if (saveControl == 0) calls.openSaveScreen(engine);
      break;
    case kCommandLoadScreen:
      FlushLine(engine);
      if (saveControl <= 1) calls.openLoadScreen(engine);
      break;
    case kCommandConfig:
      if (saveControl <= 2) calls.openConfig(engine);
      break;
    case kCommandReplayVoice:
      calls.replayVoice(engine);
      break;
    case 11:
    case 12:
      calls.openDictionary(engine);
      break;
    case 13:
    case 14:
    case 15:
      calls.askPlayer(engine, SVar(engine, svar::kPlayContext) == 2 ? kConfirmEndRecollection : kConfirmExit);
      break;
    case kCommandPanic:
      FlushLine(engine);
      OpenPanicScreen(engine);
      break;
    default:
      break;
  }
  engine.window.hoveredButton = 0;
  RefreshButtons(engine);
}

}  // namespace tova
