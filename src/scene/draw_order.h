// The stacking of line-up characters: which slot is drawn k-th (back to front) for a count of
// characters and a stacking pattern (script variable S50).
#pragma once

namespace tova {

// count 1..5, k 0..count-1. Patterns outside 0..4 draw in slot order.
int DrawOrder(int count, int pattern, int k);

}  // namespace tova
