// The map screen's fixed geometry and the rules that depend only on numbers: which destination
// the pointer is on, which mark picture a row position takes, and the fade's strength.
#pragma once

namespace tova::map_layout {

constexpr int kDestinations = 3;  // a, b, c (numbered 1..3; 0 = none)
constexpr int kBoxWidth = 424;
constexpr int kBoxHeight = 232;
constexpr int kMaxMarks = 10;
constexpr int kMarkPitch = 32;
constexpr int kFadeStep = 8;
constexpr int kFadeEnd = 384;   // the screen ends once the fade counter reaches this
constexpr int kBlinkBit = 32;   // the new mark shows while this bit of the counter is set

struct Point {
  int x;
  int y;
};

// Top-left corners of the destination boxes and the first mark of each row, by destination - 1.
constexpr Point kBoxes[kDestinations] = {{212, 100}, {644, 100}, {428, 388}};
constexpr Point kMarkRows[kDestinations] = {{267, 343}, {700, 343}, {483, 631}};

// The destination (1..3) whose box holds the point, 0 for none; c counts only while it is open.
int DestinationAt(int x, int y, bool thirdOpen);

// Mark k (0-based) of a destination's row is a milestone: the 5th and the 9th of a and b.
bool IsMilestone(int destination, int k);

// Where mark k of a destination's row lies.
Point MarkPosition(int destination, int k);

// The alpha the screen is drawn with for a fade counter (after this frame's step).
int FadeAlpha(int counter);

}  // namespace tova::map_layout
