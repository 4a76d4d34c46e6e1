/*
 * Sets each quick button's state every frame, finds the button under the pointer, runs its command
 * on a click, lists the usable buttons for keyboard focus, and draws them with a per-button hover
 * zoom. RefreshButtons writes hoveredButton, and ButtonClick and DrawButtons read it as
 * RefreshButtons left it. Positions come from the configuration, offset by the window position
 * unless the on-screen option is set, and always by the letterbox offset when drawing.
 */
#include "text/quick_buttons.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "script/system_vars.h"
#include "text/sys_command.h"

namespace tova {

namespace {

// Top-left of the buttons' coordinates: the window, or the screen with the on-screen option.
void ButtonOrigin(const Engine& engine, int& x, int& y) {
  x = engine.state.letterboxX;
  y = engine.state.letterboxY;
  if (engine.config.quickButtonsOnScreen == 0) {
    x += SVar(engine, svar::kWindowX);
    y += SVar(engine, svar::kWindowY);
  }
}

// Whether button n (1..16) may be hovered now.
bool ButtonAvailable(const Engine& engine, int n) {
  // While an auto preset runs, no button can be hovered, so none can be clicked or focused.
  if (SVar(engine, svar::kAutoPreset) != 0) return false;
  int saveControl = SVar(engine, svar::kSaveControl);
  switch (n) {
    case 1:
      return GVar(engine, gvar::kSkipKind) != 0 || SVar(engine, svar::kLineRead) != 0;
    case 5:
    case 7:
      return saveControl != 2 && SVar(engine, svar::kPlayContext) == 1;
    case 6:
    case 8:
      return saveControl <= 0;
    default:
      return true;
  }
}

// Button n's top-left corner in the pointer's game-screen pixels: the letterbox offset is part of
// the drawing origin only.
void ButtonCorner(const Engine& engine, int n, int& x, int& y) {
  ButtonOrigin(engine, x, y);
  // The origin includes the letterbox offset for drawing, and subtracting it again leaves the
  // pointer's coordinate space. Example: letterbox (80, 0), window (0, 400) and button (10, 20)
  // give the corner (10, 420).
  x += engine.config.quickButtons[n - 1].x - engine.state.letterboxX;
  y += engine.config.quickButtons[n - 1].y - engine.state.letterboxY;
}

int HoveredButton(const Engine& engine) {
  const EngineState& state = engine.state;
  for (int n = 1; n <= kQuickButtons; ++n) {
    const QuickButton& button = engine.window.buttons[n - 1];
    if (button.state == kButtonAbsent) continue;
    int x = 0, y = 0;
    ButtonCorner(engine, n, x, y);
    const WindowPicture& a = button.faces[0];
    // The hit box always uses the normal face's size, whichever face is drawn. Where boxes
    // overlap, the lowest-numbered button wins.
    if (state.mouseX >= x && state.mouseX < x + a.width && state.mouseY >= y && state.mouseY < y + a.height) return n;
  }
  return 0;
}

}  // namespace

int NextButtonZoom(int zoom, bool hovered, int limit) {
  if (hovered) return std::min(zoom + 10, limit);
  return std::max(zoom - 5, 0);
}

ButtonRect ZoomedButtonRect(int x, int y, int w, int h, int zoom) {
  // Example: w = 40 and zoom 20 give halfW = 40 × 120 / 200 = 24, so the button spans 48 pixels
  // about its centre.
  int halfW = w * (100 + zoom) / 200;
  int halfH = h * (100 + zoom) / 200;
  int cx = x + w / 2;
  int cy = y + h / 2;
  return ButtonRect{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

void RefreshButtons(Engine& engine) {
  EngineState& state = engine.state;
  WindowState& window = engine.window;
  // Screens above the backlog leave every state and the hover as they were.
  if (state.systemScreen > kScreenBacklog) return;
  for (QuickButton& button : window.buttons) {
    if (button.state != kButtonAbsent) button.state = kButtonNormal;
  }
  auto activate = [&](int n) {
    if (window.buttons[n - 1].state != kButtonAbsent) window.buttons[n - 1].state = kButtonActive;
  };
  if (state.skipMode || window.skipAll) activate(1);
  if (state.autoMode) activate(4);
  const bool storyShows = state.gameMode == kModeStory || state.gameMode == kModeChoice;
  if (storyShows && state.presentationLock == PresentationLock::kNone) {
    window.hoveredButton = HoveredButton(engine);
    if (window.hoveredButton != 0 && !ButtonAvailable(engine, window.hoveredButton)) window.hoveredButton = 0;
  } else {
    // Nothing can be hovered while the window does not take clicks.
    window.hoveredButton = 0;
  }
  // The hover is applied last, so it replaces the active state that skip or auto gave that button.
  if (window.hoveredButton != 0) window.buttons[window.hoveredButton - 1].state = kButtonHover;
}

bool ButtonClick(Engine& engine) {
  EngineState& state = engine.state;
  WindowState& window = engine.window;
  if (state.gameMode != kModeStory && state.gameMode != kModeChoice) return false;
  if (state.presentationLock == PresentationLock::kUnskippable || SVar(engine, svar::kWindowShown) != 1) return false;
  int n = window.hoveredButton;
  if (n == 0) return false;
  // Only a button that has an active picture is marked active at once. SysCommand then refreshes
  // every button anyway.
  if (window.buttons[n - 1].faces[2].Loaded()) window.buttons[n - 1].state = kButtonActive;
  SysCommand(engine, n);
  return true;
}

void QuickButtonFocusItems(Engine& engine, FocusList& list) {
  const EngineState& state = engine.state;
  // Nothing is listed while any presentation lock holds or the window is not shown.
  if (state.presentationLock != PresentationLock::kNone || SVar(engine, svar::kWindowShown) != 1) return;
  for (int n = 1; n <= kQuickButtons; ++n) {
    const QuickButton& button = engine.window.buttons[n - 1];
    if (button.state == kButtonAbsent || !ButtonAvailable(engine, n)) continue;
    int x = 0, y = 0;
    ButtonCorner(engine, n, x, y);
    list.Add(x, y, x + button.faces[0].width, y + button.faces[0].height, "button " + std::to_string(n));
  }
}

void DrawButtons(Engine& engine, int yShift) {
  WindowState& window = engine.window;
  platform::Renderer& renderer = engine.platform->renderer();
  int limit = engine.config.quickButtonZoomLimit;
  int originX = 0, originY = 0;
  ButtonOrigin(engine, originX, originY);
  originY += yShift;
  for (int n = 1; n <= kQuickButtons; ++n) {
    QuickButton& button = window.buttons[n - 1];
    if (button.state == kButtonAbsent) continue;
    // The zoom steps once per drawn frame, so growing and shrinking follow the frame rate. A limit
    // of 0 or less leaves the zoom as it is.
    if (limit > 0) button.zoom = NextButtonZoom(button.zoom, n == window.hoveredButton, limit);
    const WindowPicture* picture = &button.faces[std::clamp(button.state, 0, 2)];
    if (!picture->Loaded()) picture = &button.faces[0];  // no hover or active picture
    const WindowPicture& a = button.faces[0];
    int x = originX + engine.config.quickButtons[n - 1].x;
    int y = originY + engine.config.quickButtons[n - 1].y;
    if (button.zoom == 0) {
      renderer.DrawGraphic(picture->graphic, x, y, true);
    } else {
      // The stretch is sized from face 0 even when the hover or active face is drawn.
      ButtonRect r = ZoomedButtonRect(x, y, a.width, a.height, button.zoom);
      renderer.DrawStretched(picture->graphic, r.x1, r.y1, r.x2, r.y2, true);
    }
  }
}

}  // namespace tova
