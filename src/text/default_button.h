// The choice button made from the window frame parts when the game has no "sys_sel" picture.
#pragma once

namespace tova {

struct Engine;

constexpr int kDefaultButtonWidth = 500;
constexpr int kDefaultButtonHeight = 40;

// A width × height soft image tiled from the parts picture (a 3 × 3 frame: corners, edges and
// the 16 × 16 centre square at (8, 8)). -1 when the image cannot be made.
int BuildDefaultButton(Engine& engine, int parts, int width, int height);

}  // namespace tova
