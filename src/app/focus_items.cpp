// Which screens offer the keyboard focus, and their items.
#include "app/engine.h"
#include "app/focus.h"
#include "screens/config_screen.h"
#include "screens/log_window.h"
#include "screens/panel.h"
#include "screens/save_screen.h"
#include "screens/system_menu.h"
#include "screens/viewer_screen.h"
#include "text/choice_screen.h"
#include "text/click_map_screen.h"
#include "title/dictionary_screen.h"
#include "title/map_screen.h"

namespace tova {

// The first cast that matches picks the screen, so a class derived from a type tested earlier is
// served as that earlier type. A null screen, or one of no listed type, adds nothing and leaves
// the list as the caller passed it. Each branch returns the void result of the screen's own
// FocusItems, which appends to the list through FocusList::Add.
void ScreenFocusItems(Engine& engine, Screen* screen, FocusList& list) {
  if (auto* choice = dynamic_cast<ChoiceScreen*>(screen)) return choice->FocusItems(engine, list);
  if (auto* map = dynamic_cast<ClickMapScreen*>(screen)) return map->FocusItems(engine, list);
  if (auto* panel = dynamic_cast<ConfirmPanel*>(screen)) return panel->FocusItems(engine, list);
  if (auto* menu = dynamic_cast<SystemMenu*>(screen)) return menu->FocusItems(engine, list);
  if (auto* saves = dynamic_cast<SaveLoadScreen*>(screen)) return saves->FocusItems(engine, list);
  if (auto* config = dynamic_cast<ConfigScreen*>(screen)) return config->FocusItems(engine, list);
  if (auto* map = dynamic_cast<MapScreen*>(screen)) return map->FocusItems(engine, list);
  if (auto* viewer = dynamic_cast<ViewerScreen*>(screen)) return viewer->FocusItems(engine, list);
  if (auto* log = dynamic_cast<LogWindowScreen*>(screen)) return log->FocusItems(engine, list);
  if (auto* book = dynamic_cast<DictionaryScreen*>(screen)) return book->FocusItems(engine, list);
}

// Only the configuration screen steps sliders here. For every other screen this is false, and
// FocusKeyDown then moves the focus to the next item instead.
bool ScreenFocusStep(Engine& engine, Screen* screen, int item, int direction) {
  if (auto* config = dynamic_cast<ConfigScreen*>(screen)) return config->FocusStep(engine, item, direction);
  return false;
}

}  // namespace tova
