// The window menu bar: top-level entries in a strip above the game area, each with an optional
// drop-down of items. Items are named by their Shift-JIS text, which is unique in the menu. This
// record holds the items, their layout in the strip and the player's pointer interaction; the SDL
// backend paints it (menu_bar_paint.h) and the headless backend lets tests choose items.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/display_layout.h"

namespace tova::platform {

struct MenuItem {
  std::string text;    // Shift-JIS
  std::string parent;  // "" for a top-level entry
  bool enabled = true;
  bool chosen = false;  // chosen and not yet taken
};

// Placement of the strip and the open drop-down, in window points.
struct MenuLayout {
  struct Slot {
    int item = -1;  // index into items()
    Rect box;
  };
  std::vector<Slot> entries;   // top-level entries, left to right, inside the strip
  std::vector<Slot> dropDown;  // items of the open entry, top to bottom; empty when closed
  Rect dropDownBox;            // the drop-down's frame
};

class MenuBar {
 public:
  static constexpr int kPadding = 8;       // text inset of an entry or drop-down item
  static constexpr int kItemHeight = 20;   // drop-down row height

  // Text width in points of a Shift-JIS text, as the painter's font measures it.
  using Measure = std::function<int(const std::string& sjis)>;
  explicit MenuBar(Measure measure = nullptr);
  void SetMeasure(Measure measure);

  // Adds an item at the end of its level. parent "" = a top-level entry; otherwise parent must be
  // a top-level entry. False (and nothing changes) for a text already in the menu or a missing
  // parent.
  bool Add(const std::string& parent, const std::string& text);
  // Removes an item; a top-level entry takes its drop-down items with it. False when absent.
  bool Remove(const std::string& text);
  bool Enable(const std::string& text, bool enabled);
  void Clear();

  // The player (or a test) picks an item. It counts as chosen when it exists, is enabled, has
  // no drop-down items of its own and, for a drop-down item, its entry is enabled.
  bool Choose(const std::string& text);
  // True once per choice.
  bool TakeChosen(const std::string& text);

  const std::vector<MenuItem>& items() const { return items_; }
  const MenuItem* Find(const std::string& text) const;
  bool HasChildren(const std::string& text) const;

  // Pointer interaction, positions in window points (the strip occupies y 0..kMenuStripHeight-1
  // across the window's width). Each returns true when the pointer event belongs to the menu and
  // must not reach the game: a press on the strip, or any press while a drop-down is open (a
  // press outside it closes it).
  bool PointerDown(Point p);
  void PointerMove(Point p);
  void CloseDropDown();
  bool DropDownOpen() const { return openEntry_ >= 0; }
  // The entry whose drop-down is open (index into items()), -1 for none.
  int openEntry() const { return openEntry_; }

  MenuLayout Layout() const;
  // The item under the pointer (for highlighting), -1 for none.
  int hovered() const { return hovered_; }
  // Changes with anything that alters how the menu looks.
  unsigned version() const { return version_; }

 private:
  int IndexOf(const std::string& text) const;
  int TextWidth(const std::string& text) const;
  int Hit(const MenuLayout& layout, Point p, bool& inStrip, bool& inDropDown) const;
  void Changed() { ++version_; }

  Measure measure_;
  std::vector<MenuItem> items_;
  int openEntry_ = -1;  // index of the top-level entry whose drop-down is open
  int hovered_ = -1;
  unsigned version_ = 0;
};

}  // namespace tova::platform
