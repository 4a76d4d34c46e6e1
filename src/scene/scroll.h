// The blocking picture scroll: a picture larger than the screen slides past it, alone on the
// screen, until its far edge is reached or a mouse button is down; its last view then becomes
// the background graphic.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Scroll directions: the way the view travels over the picture.
constexpr int kScrollUpward = 0;     // from the bottom edge to the top
constexpr int kScrollLeftward = 1;   // from the right edge to the left
constexpr int kScrollDownward = 2;   // from the top edge to the bottom
constexpr int kScrollRightward = 3;  // from the left edge to the right

// SCROLL: speed 0..5 moves 1, 2, 4, 8, 16 or 32 pixels a frame (faster values as 5).
void ScrollPicture(Engine& engine, const std::string& name, int direction, int speed);

// The scroll whose last view stands in for the background picture, until the next background
// change. The background keeps it as the name its graphic was made from, "NAME,D" (the picture
// and the direction digit; no picture name holds a comma).
struct ScrollView {
  std::string name;  // empty: no scroll shown
  int direction = kScrollUpward;
};
std::string ScrollViewName(const ScrollView& view);  // "" for none
ScrollView ParseScrollViewName(const std::string& shown);
ScrollView ShownScrollView(const Engine& engine);

// Shows the last view of a scroll as the background graphic at once (a loaded game, the
// graphics made again). False when the picture is missing.
bool ShowScrollEnd(Engine& engine, const ScrollView& view);

}  // namespace tova
