// Keyboard and controller focus, one mechanism for every screen: the screen that owns input
// names its focusable items (rectangles in screen order, with the words a reader says for them);
// the arrow keys (the d-pad) move a focus among them; Return or Space chooses the focused item.
// The focus works by standing the pointer on the item: the screen draws its usual hover picture
// and a choice is the press and release the screen already handles, so every screen behaves
// exactly as it does for the mouse. Moving the real pointer hands control back to it.
#pragma once
#include <array>
#include <string>

namespace tova {

struct Engine;
class Screen;

struct FocusItem {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the item's rectangle, right and bottom exclusive
  std::string words;                    // what a reader says for it (Shift-JIS), may be empty
};

constexpr int kMaxFocusItems = 64;

struct FocusList {
  std::array<FocusItem, kMaxFocusItems> items;
  int count = 0;

  // Adds an item; items with no area or beyond the list's room are left out.
  void Add(int x1, int y1, int x2, int y2, std::string words = {});
};

struct FocusState {
  bool active = false;
  int frame = 0;                  // the frame of the focus's last move (a check on stale state)
  const void* owner = nullptr;    // the screen the focus is on (the story: its window)
  int index = 0;                  // its item
  int x = 0, y = 0;               // where the pointer stands for it (game-screen pixels)
  int rawX = 0, rawY = 0;         // the real pointer when the focus took over
  bool chooseHeld = false;        // Return or Space pressed an item and is not yet released
};

// The engine's focus.
FocusState& FocusOf(const Engine& engine);

// In the story and the backlog only Left and Right move the focus (the message window's buttons,
// the backlog's voice marks); Up and Down keep their wheel meaning and end the focus there.

// The items of a screen that offers focus (none for the others); a slider's step by Left or
// Right (-1, +1) on item `item`, true when the screen stepped it.
void ScreenFocusItems(Engine& engine, Screen* screen, FocusList& list);
bool ScreenFocusStep(Engine& engine, Screen* screen, int item, int direction);

// The screen the input goes to now: the panel, an open system menu, the system screen, or the
// game mode. Null when none is built.
Screen* FocusOwner(Engine& engine);

// An arrow, Return, Space or Numpad Enter going down (or up) while a screen offers items; true
// when the focus took the key.
bool FocusKeyDown(Engine& engine, int key);
bool FocusKeyUp(Engine& engine, int key);

// Called as the pointer is read: true (and the pointer's place in x, y) while the focus holds the
// pointer. A real pointer move, or a different screen owning the input, ends the focus.
bool FocusHoldsPointer(Engine& engine, int rawX, int rawY, int& x, int& y);

}  // namespace tova
