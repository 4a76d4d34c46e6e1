// The sixteen quick buttons on the message window: hover, click and their zoomed drawing.
#pragma once

namespace tova {

struct Engine;
struct FocusList;

// Recomputes every button's state and the hovered button (each frame and after mouse moves).
void RefreshButtons(Engine& engine);

// A left press: runs the hovered button's command; true when it took the press.
bool ButtonClick(Engine& engine);

// The buttons a click would take now, in their numbering order, for the keyboard focus.
void QuickButtonFocusItems(Engine& engine, FocusList& list);

// Draws the buttons with their hover zoom; yShift moves them with the window.
void DrawButtons(Engine& engine, int yShift);

// The hover zoom of one frame: the hovered button grows by 10 up to the limit, the others shrink
// by 5 down to 0.
int NextButtonZoom(int zoom, bool hovered, int limit);

// The rectangle a button of size w × h at (x, y) is stretched into at zoom z (percent above
// 100), about its centre.
struct ButtonRect {
  int x1, y1, x2, y2;
};
ButtonRect ZoomedButtonRect(int x, int y, int w, int h, int zoom);

}  // namespace tova
