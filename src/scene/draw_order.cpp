#include "scene/draw_order.h"

namespace tova {

namespace {

// Rows by pattern 0..4; the first slot listed is drawn first (furthest back).
constexpr int kThree[5][3] = {{0, 2, 1}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 1, 2}};
constexpr int kFour[5][4] = {{0, 3, 1, 2}, {0, 3, 2, 1}, {0, 3, 1, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}};
constexpr int kFive[5][5] = {
    {0, 4, 1, 3, 2}, {0, 4, 3, 2, 1}, {0, 4, 1, 2, 3}, {4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}};

}  // namespace

int DrawOrder(int count, int pattern, int k) {
  if (pattern < 0 || pattern > 4 || k < 0 || k >= count) return k;
  switch (count) {
    case 2:
      return (pattern & 1) ? 1 - k : k;
    case 3:
      return kThree[pattern][k];
    case 4:
      return kFour[pattern][k];
    case 5:
      return kFive[pattern][k];
    default:
      return k;
  }
}

}  // namespace tova
