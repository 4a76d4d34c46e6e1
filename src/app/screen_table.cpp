// The screens the engine ships, one line each, and the look-ups into the table.
#include "app/engine.h"
#include "screens/config_screen.h"
#include "screens/log_window.h"
#include "screens/panel.h"
#include "screens/save_screen.h"
#include "screens/scene_rewind.h"
#include "screens/staff_roll.h"
#include "screens/system_menu.h"
#include "screens/viewer_screen.h"
#include "script/script_error.h"
#include "text/choice_screen.h"
#include "text/click_map_screen.h"
#include "text/panic_screen.h"
#include "text/window_hidden_screen.h"
#include "title/dictionary_screen.h"
#include "title/map_screen.h"

namespace tova {

namespace {

// Names by systemScreen value, used only in missing-screen reports. Index 0 is never read because
// OpenSystemScreen names only values from 1 up.
const char* const kSystemScreenNames[kSystemScreenCount] = {
    "none", "hidden message window", "backlog", "scene rewind", "configuration", "save and load", "dictionary",
    "panic picture"};
const char* const kOverlayNames[kOverlayCount] = {"confirmation panel", "system menu"};

// A bounds-checked look-up shared by the three tables. A negative or too-large index gives null
// just as an unbuilt slot does, so callers treat both alike.
template <typename Table>
Screen* At(Table& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return table[static_cast<size_t>(index)].get();
}

}  // namespace

// Slots given no line here keep a null unique_ptr, which the look-ups return as not built. The
// table owns every screen it holds.
void InstallScreens(Engine& engine) {
  ScreenTable& table = engine.screens;
  table.systemScreens[kScreenWindowHidden] = std::make_unique<WindowHiddenScreen>();
  table.systemScreens[kScreenPanic] = std::make_unique<PanicScreen>();
  table.systemScreens[kScreenBacklog] = std::make_unique<LogWindowScreen>();
  table.systemScreens[kScreenHistory] = std::make_unique<SceneRewindScreen>();
  table.systemScreens[kScreenSaveLoad] = std::make_unique<SaveLoadScreen>();
  table.systemScreens[kScreenConfig] = std::make_unique<ConfigScreen>();
  table.systemScreens[kScreenDictionary] = std::make_unique<DictionaryScreen>();
  table.overlays[kOverlayPanel] = std::make_unique<ConfirmPanel>();
  table.overlays[kOverlaySystemMenu] = std::make_unique<SystemMenu>();
  table.modes[kModeChoice] = std::make_unique<ChoiceScreen>();
  table.modes[kModeClickMap] = std::make_unique<ClickMapScreen>();
  table.modes[kModeMap] = std::make_unique<MapScreen>();
  table.modes[kModeStaffRoll] = std::make_unique<StaffRollScreen>();
  table.modes[kModeViewer] = std::make_unique<ViewerScreen>();
}

Screen* SystemScreenOf(Engine& engine, int systemScreen) { return At(engine.screens.systemScreens, systemScreen); }
Screen* ModeScreenOf(Engine& engine, int gameMode) { return At(engine.screens.modes, gameMode); }
Screen* Overlay(Engine& engine, int overlay) { return At(engine.screens.overlays, overlay); }

void ReportScreenMissing(Engine& engine, const char* what) {
  // One report per call and nothing else is changed, so the caller decides what happens next.
  ReportScriptError(engine, kScriptErrorRun, "not built yet: ", {}, what);
}

bool OpenSystemScreen(Engine& engine, int systemScreen, int variant) {
  Screen* screen = SystemScreenOf(engine, systemScreen);
  if (screen == nullptr) {
    // Values outside 1..7, including none, get the generic name instead of an index into the names
    // table.
    const bool named = systemScreen > 0 && systemScreen < kSystemScreenCount;
    ReportScreenMissing(engine, named ? kSystemScreenNames[systemScreen] : "system screen");
    return false;
  }
  // One system screen at a time: another opens only from under none (or the hidden message
  // window); the open one may be asked again for another variant.
  const int open = engine.state.systemScreen;
  // With the backlog open, asking for configuration returns false without a report, while asking
  // for the backlog again re-opens it with the new variant. From the hidden message window, any
  // screen opens.
  if (open != kScreenNone && open != kScreenWindowHidden && open != systemScreen) return false;
  screen->Open(engine, variant);
  return true;
}

bool OpenOverlay(Engine& engine, int overlay, int variant) {
  Screen* screen = Overlay(engine, overlay);
  if (screen == nullptr) {
    // The index check keeps a bad overlay number from reading past the names table.
    ReportScreenMissing(engine, overlay >= 0 && overlay < kOverlayCount ? kOverlayNames[overlay] : "overlay");
    return false;
  }
  // Overlays open without any check of what is already showing.
  screen->Open(engine, variant);
  return true;
}

bool OverlayShowing(Engine& engine, int overlay) {
  Screen* screen = Overlay(engine, overlay);
  // An unbuilt overlay counts as not showing instead of failing.
  return screen != nullptr && screen->Showing(engine);
}

}  // namespace tova
