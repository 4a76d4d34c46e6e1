/*
 * Drives the screens that wait outside the script's choices the way a player's input would: it
 * sets engine.state.mouseX and mouseY, then calls the screen's Hover, Press or Key directly.
 * Private helpers find the open confirmation panel (only while dialogActive is non-zero) and the
 * map screen (only in map mode, and only once its fade counter is zero). Each public step returns
 * early, or returns false, when its screen is absent, so a caller may try them one after another.
 */
#include "tools/explore/screen_steps.h"

#include "app/engine.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "screens/panel.h"
#include "title/map_layout.h"
#include "title/map_screen.h"
#include "title/title_vars.h"

namespace tova::tool::explore {

namespace {

// Null when no dialog is active, or when the panel overlay is not a ConfirmPanel.
ConfirmPanel* OpenPanel(Engine& engine) {
  if (engine.state.dialogActive == 0) return nullptr;
  return dynamic_cast<ConfirmPanel*>(Overlay(engine, kOverlayPanel));
}

MapScreen* WaitingMap(Engine& engine) {
  if (engine.state.gameMode != kModeMap) return nullptr;
  auto* map = dynamic_cast<MapScreen*>(ModeScreenOf(engine, kModeMap));
  // While the fade counter is non-zero the map counts as not waiting, so nothing is listed or
  // clicked.
  return map != nullptr && map->fadeCounter() == 0 ? map : nullptr;
}

// Numbers are 1-based and kBoxes is 0-based, so destination 1 uses the centre of kBoxes[0].
map_layout::Point BoxCentre(int number) {
  const map_layout::Point corner = map_layout::kBoxes[number - 1];
  return {corner.x + map_layout::kBoxWidth / 2, corner.y + map_layout::kBoxHeight / 2};
}

}  // namespace

std::vector<Destination> WaitingDestinations(Engine& engine) {
  std::vector<Destination> open;
  if (WaitingMap(engine) == nullptr) return open;
  const bool thirdOpen = engine.vars.v[title_var::kMapThirdOpen] != 0;
  for (int number = 1; number <= map_layout::kDestinations; ++number) {
    const map_layout::Point at = BoxCentre(number);
    // A destination counts as open only when hit-testing its own box centre, with the third-open
    // variable, returns that same number.
    if (map_layout::DestinationAt(at.x, at.y, thirdOpen) != number) continue;
    // The name is "MAP " followed by a letter, so destination 2 becomes "MAP b".
    open.push_back({number, std::string("MAP ") + static_cast<char>('a' + number - 1)});
  }
  return open;
}

void TakeDestination(Engine& engine, int number) {
  MapScreen* map = WaitingMap(engine);
  if (map == nullptr) return;
  const map_layout::Point at = BoxCentre(number);
  engine.state.mouseX = at.x;
  engine.state.mouseY = at.y;
  // Hover runs before Press so the screen takes in the new pointer position before the click.
  map->Hover(engine);
  map->Press(engine, platform::kMouseLeft);
}

bool LeaveLookingScreen(Engine& engine) {
  Screen* screen = nullptr;
  const int system = engine.state.systemScreen;
  // System screens are checked before viewer mode, so one shown over the viewer is closed first.
  if (system == kScreenDictionary || system == kScreenSaveLoad || system == kScreenConfig) {
    // The save and load screen and the configuration screen are left unchanged: a right click
    // goes back without loading, saving or keeping a setting.
    screen = SystemScreenOf(engine, system);
  } else if (engine.state.gameMode == kModeViewer) {
    screen = ModeScreenOf(engine, kModeViewer);
  }
  if (screen == nullptr) return false;
  // A picture shown full size closes at the first right click, the viewer at the next.
  screen->Press(engine, platform::kMouseRight);
  return true;
}

bool PanelAsks(Engine& engine) {
  ConfirmPanel* panel = OpenPanel(engine);
  return panel != nullptr && panel->HasYes();
}

void Answer(Engine& engine, bool yes) {
  ConfirmPanel* panel = OpenPanel(engine);
  if (panel == nullptr) return;
  if (!yes) {
    panel->Press(engine, platform::kMouseRight);
    return;
  }
  // The pointer is put one pixel right of and below the point that yesX and yesY give.
  engine.state.mouseX = panel->yesX() + 1;
  engine.state.mouseY = panel->yesY() + 1;
  panel->Press(engine, platform::kMouseLeft);
}

bool PassPanel(Engine& engine) {
  ConfirmPanel* panel = OpenPanel(engine);
  if (panel == nullptr) return false;
  // The saved notice gets no input, but the call still returns true because a panel was open.
  if (panel->kind() == kPanelName) {
    panel->Key(engine, platform::kKeyReturn);
  } else if (panel->kind() != kPanelSaved) {
    panel->Press(engine, platform::kMouseRight);
  }
  return true;
}

}  // namespace tova::tool::explore
