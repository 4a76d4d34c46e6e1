// The system menu over the game: a pop-up of six items at the mouse (right click) and a bar of
// six items along the top edge (full screen and maximised, while the mouse is at the top). It
// also carries the right-click action the player chose when no menu is open.
#pragma once
#include <array>

#include "app/screen.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

constexpr int kMenuNone = 0;
constexpr int kMenuPopUp = 1;
constexpr int kMenuBar = 2;
constexpr int kMenuItems = 6;

// Geometry of the two menus.
constexpr int kPopUpWidth = 80;
constexpr int kPopUpItemHeight = 20;
constexpr int kBarHeight = 24;
constexpr int kBarItemWidth = 120;

class SystemMenu : public Screen {
 public:
  const char* Name() const override { return "system menu"; }
  // variant: kMenuPopUp at the mouse, kMenuBar along the top.
  void Open(Engine& engine, int kind) override;
  void Close(Engine& engine) override;
  bool Showing(Engine&) override { return kind_ != kMenuNone; }
  // First in the story modes: a click closes an open menu (acting on its item), a right click
  // with no menu runs the right-click action. False when the press is not the menu's.
  bool Press(Engine& engine, int buttons) override;
  // Highlight, and the bar opening and closing with the mouse at the top edge. Never ends routing.
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  int kind() const { return kind_; }
  int hovered() const { return hovered_; }
  int itemCount() const { return count_; }
  bool enabled(int item) const { return item >= 1 && item <= count_ && enabled_[item]; }
  int left() const { return x_; }
  int top() const { return y_; }

 private:
  int ItemAt(const Engine& engine) const;
  void Act(Engine& engine, int item);
  void MakeLabels(Engine& engine);
  void ReleaseLabels(Engine& engine);

  int kind_ = kMenuNone;
  int count_ = 0;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int hovered_ = 0;
  std::array<bool, kMenuItems + 1> enabled_{};
  WindowPicture labels_;       // the item texts in their normal colours
  WindowPicture highlighted_;  // the same in white, for the highlighted item
};

// Runs the right-click action chosen in the settings (0 pop-up, 1 hide the window, 2 skip,
// 3 configuration, 4 panic picture).
void RightClickAction(Engine& engine);

}  // namespace tova
