/*
 * Decides from the save control, the open system screen and a kind which window-menu items are
 * enabled, and hands the five results to the platform. UpdateMenuItems also clears the hovered
 * button, and ApplyMenuItems always passes kind 0.
 */
#include "app/menu_items.h"

#include "app/engine.h"
#include "app/menu_texts.h"

namespace tova {

namespace {

void SetItems(Engine& engine, int kind) {
  if (engine.platform == nullptr) return;  // an engine with no window (script tests)
  platform::Platform& platform = *engine.platform;
  const int saveControl = SVar(engine, svar::kSaveControl);
  const bool open = engine.state.systemScreen == kScreenNone;
  // With no screen open and save control 1, save is greyed but the other four stay on. Save
  // control 3 greys all five.
  const bool save = open && saveControl == 0 && kind == 0;
  const bool load = open && (saveControl == 0 || saveControl == 1) && (kind == 0 || kind == 1);
  const bool general = open && saveControl != 3 && kind != 3;
  platform.MenuEnableItem(menu_text::kSave, save);
  platform.MenuEnableItem(menu_text::kLoad, load);
  platform.MenuEnableItem(menu_text::kSettings, general);
  platform.MenuEnableItem(menu_text::kExit, general);
  platform.MenuEnableItem(menu_text::kBackToTitle, general);
}

}  // namespace

void UpdateMenuItems(Engine& engine, int kind) {
  engine.window.hoveredButton = 0;
  SetItems(engine, kind);
}

void ApplyMenuItems(Engine& engine) { SetItems(engine, 0); }

}  // namespace tova
