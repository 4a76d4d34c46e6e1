/*
 * Implements the map's number-only rules over the box, mark-row and fade tables declared with
 * them. Nothing here reads or changes engine state.
 */
#include "title/map_layout.h"

#include <algorithm>

namespace tova::map_layout {

int DestinationAt(int x, int y, bool thirdOpen) {
  for (int d = 1; d <= kDestinations; ++d) {
    if (d == 3 && !thirdOpen) continue;
    const Point box = kBoxes[d - 1];
    if (x >= box.x && x <= box.x + kBoxWidth - 1 && y >= box.y && y <= box.y + kBoxHeight - 1) return d;
  }
  return 0;
}

bool IsMilestone(int destination, int k) { return destination != 3 && (k == 4 || k == 8); }

Point MarkPosition(int destination, int k) {
  const Point row = kMarkRows[destination - 1];
  return {row.x + kMarkPitch * k, row.y};
}

int FadeAlpha(int counter) {
  if (counter == 0) return 255;
  // A counter of 0 means no fade, so the screen is opaque. A counter of 9 gives 375, clamped to
  // 255; at 385 it gives -1, clamped to 0.
  return std::clamp(kFadeEnd - counter, 0, 255);
}

}  // namespace tova::map_layout
