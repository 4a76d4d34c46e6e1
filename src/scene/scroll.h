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

// A copy of the background when it is a scroll's last view (-1 when it is not one); the caller
// owns the copy. A screen that changes the background keeps it to put the view back.
int CopyScrolledView(Engine& engine);
// Shows a screen-size view as the background, as a scroll's end leaves it (the view is copied).
void ShowScrolledView(Engine& engine, int view);

}  // namespace tova
