/*
 * Keeps the menu as one flat vector of items, top-level entries and drop-down items mixed in
 * insertion order, each found by a linear search on its text. Layout() rebuilds every slot from
 * that vector and the open entry on each call. PointerDown and PointerMove build a fresh layout,
 * hit-test it, and then update the open entry, the hovered item and the chosen flags. Each change
 * that alters how the menu looks bumps the version through Changed(). A chosen flag stays set
 * until TakeChosen clears it.
 */
#include "platform/menu_bar.h"

#include <algorithm>

namespace tova::platform {

namespace {

bool Inside(const Rect& r, Point p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

// Without a font: half-width bytes 6 points, so a two-byte character takes 12.
int ByteWidth(const std::string& sjis) { return static_cast<int>(sjis.size()) * 6; }

}  // namespace

MenuBar::MenuBar(Measure measure) { SetMeasure(std::move(measure)); }

void MenuBar::SetMeasure(Measure measure) {
  // An empty function falls back to the byte count times six (a two-byte text measures 12), so
  // TextWidth never calls an empty std::function.
  measure_ = measure ? std::move(measure) : Measure(ByteWidth);
  Changed();
}

int MenuBar::IndexOf(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

const MenuItem* MenuBar::Find(const std::string& text) const {
  int index = IndexOf(text);
  return index < 0 ? nullptr : &items_[index];
}

bool MenuBar::HasChildren(const std::string& text) const {
  return std::any_of(items_.begin(), items_.end(), [&](const MenuItem& item) { return item.parent == text; });
}

// A negative width from a measure is clamped to zero, so no box in the layout gets a negative
// width.
int MenuBar::TextWidth(const std::string& text) const { return std::max(0, measure_(text)); }

bool MenuBar::Add(const std::string& parent, const std::string& text) {
  if (text.empty() || IndexOf(text) >= 0) return false;
  if (!parent.empty()) {
    const MenuItem* owner = Find(parent);
    // Nesting is one level deep: the parent must itself be top-level, so adding under a drop-down
    // item fails.
    if (owner == nullptr || !owner->parent.empty()) return false;
  }
  items_.push_back(MenuItem{text, parent, true, false});
  Changed();
  return true;
}

bool MenuBar::Remove(const std::string& text) {
  int index = IndexOf(text);
  if (index < 0) return false;
  // Erasing shifts indices, so the open entry is remembered by its text and looked up again
  // afterwards. If it survives but has lost its last drop-down item, it is closed.
  std::string openText = openEntry_ >= 0 ? items_[openEntry_].text : std::string();
  std::erase_if(items_, [&](const MenuItem& item) { return item.text == text || item.parent == text; });
  openEntry_ = openText.empty() ? -1 : IndexOf(openText);
  if (openEntry_ >= 0 && !HasChildren(openText)) openEntry_ = -1;
  hovered_ = -1;
  Changed();
  return true;
}

bool MenuBar::Enable(const std::string& text, bool enabled) {
  int index = IndexOf(text);
  if (index < 0) return false;
  if (items_[index].enabled != enabled) {
    items_[index].enabled = enabled;
    if (!enabled && index == openEntry_) openEntry_ = -1;
    Changed();
  }
  return true;
}

void MenuBar::Clear() {
  items_.clear();
  openEntry_ = -1;
  hovered_ = -1;
  Changed();
}

bool MenuBar::Choose(const std::string& text) {
  int index = IndexOf(text);
  if (index < 0) return false;
  MenuItem& item = items_[index];
  if (!item.enabled || HasChildren(text)) return false;
  if (!item.parent.empty()) {
    const MenuItem* owner = Find(item.parent);
    if (owner == nullptr || !owner->enabled) return false;
  }
  item.chosen = true;
  return true;
}

bool MenuBar::TakeChosen(const std::string& text) {
  int index = IndexOf(text);
  if (index < 0 || !items_[index].chosen) return false;
  items_[index].chosen = false;
  return true;
}

MenuLayout MenuBar::Layout() const {
  MenuLayout layout;
  int x = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].parent.empty()) continue;
    int w = TextWidth(items_[i].text) + 2 * kPadding;
    layout.entries.push_back({static_cast<int>(i), Rect{x, 0, w, kMenuStripHeight}});
    // The drop-down starts under its entry with the entry's width and zero height; the loops below
    // widen it and set its height.
    if (static_cast<int>(i) == openEntry_) layout.dropDownBox = Rect{x, kMenuStripHeight, w, 0};
    x += w;
  }
  if (openEntry_ < 0) return layout;
  const std::string& owner = items_[openEntry_].text;
  int width = layout.dropDownBox.w;
  for (const MenuItem& item : items_) {
    // Each item needs its text plus 4 × kPadding, so a 40-point item makes the box at least 72
    // wide, and never narrower than the entry.
    if (item.parent == owner) width = std::max(width, TextWidth(item.text) + 4 * kPadding);
  }
  // Rows start one point below the box top and end one point above its bottom, leaving a one-point
  // frame; three items give a height of 1 + 60 + 1 = 62.
  int y = layout.dropDownBox.y + 1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].parent != owner) continue;
    layout.dropDown.push_back({static_cast<int>(i), Rect{layout.dropDownBox.x + 1, y, width - 2, kItemHeight}});
    y += kItemHeight;
  }
  layout.dropDownBox.w = width;
  layout.dropDownBox.h = y + 1 - layout.dropDownBox.y;
  return layout;
}

int MenuBar::Hit(const MenuLayout& layout, Point p, bool& inStrip, bool& inDropDown) const {
  // The strip test ignores x, so a press past the last entry still counts as in the strip, with
  // hit -1.
  inStrip = p.y >= 0 && p.y < kMenuStripHeight;
  inDropDown = !layout.dropDown.empty() && Inside(layout.dropDownBox, p);
  const std::vector<MenuLayout::Slot>& slots = inStrip ? layout.entries : layout.dropDown;
  if (!inStrip && !inDropDown) return -1;
  for (const MenuLayout::Slot& slot : slots) {
    if (Inside(slot.box, p)) return slot.item;
  }
  return -1;
}

bool MenuBar::PointerDown(Point p) {
  MenuLayout layout = Layout();
  bool inStrip = false, inDropDown = false;
  int hit = Hit(layout, p, inStrip, inDropDown);
  bool wasOpen = openEntry_ >= 0;
  if (inStrip) {
    if (hit >= 0 && HasChildren(items_[hit].text)) {
      // Pressing the open entry again closes it. A disabled entry that has items closes any
      // drop-down instead of opening its own.
      openEntry_ = (hit == openEntry_ || !items_[hit].enabled) ? -1 : hit;
    } else {
      openEntry_ = -1;
      // An entry without drop-down items is chosen straight from the strip; Choose still refuses
      // it if it is disabled.
      if (hit >= 0) Choose(items_[hit].text);
    }
    if (wasOpen || openEntry_ >= 0) Changed();
    return true;
  }
  // With no drop-down open, a press off the strip is left for the game.
  if (!wasOpen) return false;
  if (inDropDown) {
    if (hit < 0 || !items_[hit].enabled) return true;  // a greyed row keeps the drop-down open
    Choose(items_[hit].text);
  }
  openEntry_ = -1;
  Changed();
  return true;
}

void MenuBar::PointerMove(Point p) {
  MenuLayout layout = Layout();
  bool inStrip = false, inDropDown = false;
  int hit = Hit(layout, p, inStrip, inDropDown);
  // Sliding along the strip with a drop-down open opens the entry under the pointer instead.
  if (inStrip && openEntry_ >= 0 && hit >= 0 && hit != openEntry_ && items_[hit].enabled &&
      HasChildren(items_[hit].text)) {
    openEntry_ = hit;
    Changed();
  }
  // The hovered index covers strip entries and drop-down rows alike and is -1 off both; a change
  // bumps the version so the highlight is repainted.
  if (hit != hovered_) {
    hovered_ = hit;
    Changed();
  }
}

void MenuBar::CloseDropDown() {
  if (openEntry_ < 0) return;
  openEntry_ = -1;
  Changed();
}

}  // namespace tova::platform
