/*
 * Rebuilds the window's menu from scratch on each call, chosen by engine.state.screenState. State
 * 2 gets only the back-to-window item, any other non-zero state is left empty, and state 0 gets
 * the full table when asked. standardSizeShown is cleared first and set only when the
 * standard-size item is added.
 */
#include "app/window_menu.h"

#include "app/engine.h"
#include "app/menu_items.h"
#include "app/menu_texts.h"

namespace tova {

void BuildMenuBar(Engine& engine, bool full) {
  platform::Platform& platform = *engine.platform;
  platform.MenuClear();
  engine.state.standardSizeShown = 0;
  if (engine.state.screenState == 2) {
    platform.MenuAddItem("", menu_text::kBackToWindow);
    return;
  }
  if (engine.state.screenState != 0) return;
  // Without full, only ApplyMenuItems and the save/load greying run on the cleared menu.
  if (full) {
    platform.MenuAddItem("", menu_text::kExit);
    platform.MenuAddItem("", menu_text::kSave);
    platform.MenuAddItem("", menu_text::kLoad);
    platform.MenuAddItem("", menu_text::kSettings);
    platform.MenuAddItem(menu_text::kExit, menu_text::kBackToTitle);
    platform.MenuAddItem(menu_text::kExit, menu_text::kExitGame);
    if (PlayContext(engine) == 2) platform.MenuAddItem(menu_text::kExit, menu_text::kEndRecollection);
    // The standard-size item appears only when the window is scaled away from 1.0.
    if (engine.state.windowScale != 1.0) {
      platform.MenuAddItem("", menu_text::kStandardSize);
      engine.state.standardSizeShown = 1;
    }
    platform.MenuAddItem("", menu_text::kMaximise);
  }
  // What the moment allows (nothing while a system screen is open), and no saving or loading
  // outside normal play.
  ApplyMenuItems(engine);
  // Save and load stay enabled only in play context 1.
  if (PlayContext(engine) != 1) {
    platform.MenuEnableItem(menu_text::kSave, false);
    platform.MenuEnableItem(menu_text::kLoad, false);
  }
}

}  // namespace tova
