// PollInput: the order in which one frame's input is read and routed.
#include "app/engine.h"
#include "app/focus.h"
#include "app/input.h"
#include "app/menu_texts.h"
#include "app/run_frame.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "screens/panel.h"

namespace tova {

namespace {

// A dropped file runs the script of the same base name from its start.
bool TakeDroppedFile(Engine& engine) {
  if (engine.input.holdDrops) return false;
  std::vector<std::string> dropped = engine.platform->TakeDroppedFiles();
  if (dropped.empty()) return false;
  std::string name = DroppedScriptName(dropped.front());
  if (!name.empty()) {
    ResetPresentation(engine);
    engine.state.gameMode = kModeStory;
    engine.inputCalls.runScriptFromStart(engine, name);
  }
  return true;
}

// The window menu's commands; only while windowed (no menu otherwise).
bool TakeMenuChoice(Engine& engine) {
  platform::Platform& platform = *engine.platform;
  if (platform.MenuTakeChosen(menu_text::kSave)) {
    OpenSystemScreen(engine, kScreenSaveLoad, kOpenSave);
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kLoad)) {
    OpenSystemScreen(engine, kScreenSaveLoad, kOpenLoad);
    engine.input.previousButtons = 0;
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kSettings)) {
    OpenSystemScreen(engine, kScreenConfig);
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kExit) || platform.MenuTakeChosen(menu_text::kExitGame)) {
    OpenOverlay(engine, kOverlayPanel, kPanelExit);
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kEndRecollection)) {
    OpenOverlay(engine, kOverlayPanel, kPanelEndRecollection);
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kBackToTitle)) {
    OpenOverlay(engine, kOverlayPanel, kPanelTitle);
    return true;
  }
  if (platform.MenuTakeChosen(menu_text::kStandardSize)) {
    platform.MenuDeleteItem(menu_text::kStandardSize);
    engine.state.windowScale = 1.0;
    engine.state.standardSizeShown = 0;
    platform.SetWindowScale(1.0);
  }
  if (platform.MenuTakeChosen(menu_text::kMaximise)) {
    engine.inputCalls.setScreenMode(engine, 2);
    return true;
  }
  return false;
}

// The window's close button: during play it asks first; closing while a panel is open, a second
// close, or a close outside play ends the game (through the normal shutdown).
void TakeCloseRequests(Engine& engine) {
  const int closes = engine.platform->TakeCloseRequests();
  if (closes == 0) return;
  EngineState& state = engine.state;
  if (closes > 1 || state.dialogActive != 0 || PlayContext(engine) == 0) {
    if (Screen* panel = Overlay(engine, kOverlayPanel)) panel->Close(engine);
    state.quitRequested = 1;
    return;
  }
  if (Screen* menu = Overlay(engine, kOverlaySystemMenu)) menu->Close(engine);
  OpenOverlay(engine, kOverlayPanel, kPanelExit);
}

// Text the input method committed goes to the name entry while it is open.
void TakeTypedText(Engine& engine) {
  std::string typed = engine.platform->TakeTypedText();
  if (typed.empty() || engine.state.dialogActive != kPanelName) return;
  if (auto* panel = dynamic_cast<ConfirmPanel*>(Overlay(engine, kOverlayPanel))) panel->TypeText(engine, typed);
}

// Follows the player's resizing of the window as the game's sizing rule allows.
void TrackWindowSize(Engine& engine) {
  EngineState& state = engine.state;
  platform::Platform& platform = *engine.platform;
  double rate = platform.WindowScale();
  if (rate == state.windowScale) return;
  bool accept = engine.config.windowSizing == 0 || (engine.config.windowSizing == 2 && rate >= 1.0);
  if (!accept) {
    platform.SetWindowScale(state.windowScale);
    return;
  }
  if (rate != 1.0 && !state.standardSizeShown && state.screenState == 0) {
    platform.MenuAddItem("", menu_text::kStandardSize);
    state.standardSizeShown = 1;
  }
  state.windowScale = rate;
}

bool RouteKeys(Engine& engine, const platform::InputSnapshot& snapshot) {
  EngineState& state = engine.state;
  InputTracking& input = engine.input;
  const uint8_t* previous = input.keys[input.current];
  input.current ^= 1;
  uint8_t* now = input.keys[input.current];
  for (int k = 0; k < 256; ++k) now[k] = snapshot.keys[k] != 0;
  state.shiftHeld = now[platform::kKeyLeftShift] || now[platform::kKeyRightShift];
  state.ctrlHeld = now[platform::kKeyLeftControl] || now[platform::kKeyRightControl];
  // Right after a display-mode switch keys are only noted, as clicks are: the window system
  // presses again what is still held when it gives the focus back (the Enter of Alt+Enter).
  const bool guarded = state.frameCount < input.ignoreClicksUntilFrame;
  for (int k = 0; k < 256; ++k) {
    if (now[k] == previous[k] || (guarded && now[k])) continue;
    if (now[k] ? KeyPress(engine, k) : KeyRelease(engine, k)) return true;
  }
  return false;
}

}  // namespace

std::string DroppedScriptName(const std::string& utf8Path) {
  size_t slash = utf8Path.find_last_of('/');
  std::string base = slash == std::string::npos ? utf8Path : utf8Path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  std::optional<std::string> sjis = platform::Utf8ToSjis(base);
  return sjis ? *sjis : std::string();
}

bool PollInput(Engine& engine) {
  EngineState& state = engine.state;
  InputTracking& input = engine.input;
  platform::Platform& platform = *engine.platform;
  TakeCloseRequests(engine);
  if (state.quitRequested != 0) return true;
  if (TakeDroppedFile(engine)) return true;
  if (!platform.IsActive()) return false;
  TakeTypedText(engine);
  if (state.screenState == 0 && TakeMenuChoice(engine)) return true;
  if (state.screenState == 2 && platform.MenuTakeChosen(menu_text::kBackToWindow)) {
    engine.inputCalls.setScreenMode(engine, 0);
    return true;
  }
  TrackWindowSize(engine);

  platform::InputSnapshot snapshot;
  platform.ReadInput(snapshot);
  input.rawMouseX = snapshot.mouseX;
  input.rawMouseY = snapshot.mouseY;
  int x = snapshot.mouseX - state.letterboxX;
  int y = snapshot.mouseY - state.letterboxY;
  FocusHoldsPointer(engine, snapshot.mouseX, snapshot.mouseY, x, y);
  if (x != state.mouseX || y != state.mouseY) {
    state.mouseX = x;
    state.mouseY = y;
    MouseMove(engine);
  }

  state.mouseButtons = snapshot.buttons;
  int pressed = snapshot.buttons & ~input.previousButtons;
  if (state.frameCount < input.ignoreClicksUntilFrame) pressed = 0;
  int released = input.previousButtons & ~snapshot.buttons;
  input.previousButtons = snapshot.buttons;
  if (pressed != 0 && ButtonPress(engine, pressed)) return true;
  if (released != 0 && ButtonRelease(engine, released)) return true;

  state.wheelNotches = platform.TakeWheel();
  if (state.wheelNotches != 0 && WheelTurn(engine)) return true;

  return RouteKeys(engine, snapshot);
}

}  // namespace tova
