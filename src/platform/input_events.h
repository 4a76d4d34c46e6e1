// Scripted input for headless runs: the text format of "tova-tool play --input".
//
// One event per line; "#" at the start of a word begins a comment that runs to the line's end;
// blank lines are ignored. F is the frame at which the event is seen (0 = the first frame):
//   F move X Y                  pointer to game-screen pixel (X, Y) (may lie outside the screen)
//   F press left|right|middle   a button goes down
//   F release left|right|middle a button goes up
//   F click X Y [left|right|middle]
//                               a move at F, a press at F+1 and a release at F+2 (left by default)
//   F wheel N                   N notches, positive = away from the player
//   F key CODE [down|up]        DirectInput key code, decimal or 0x-hex; without down/up a press
//                               at F and a release at F+1
//   F drop PATH                 a file dropped on the window (the rest of the line)
//   F menu TEXT                 the window menu item of that UTF-8 text is chosen
//   F close                     the player closes the window
#pragma once
#include <string>
#include <vector>

namespace tova::platform {

enum class InputEventKind { Move, Press, Release, Wheel, KeyDown, KeyUp, Drop, Menu, Close };

struct InputEvent {
  int frame = 0;
  InputEventKind kind = InputEventKind::Move;
  int x = 0, y = 0;      // Move
  int button = 0;        // Press, Release: a kMouse* bit
  int wheel = 0;         // Wheel
  int key = 0;           // KeyDown, KeyUp: 0..255
  std::string text;      // Drop: the path; Menu: the item text in Shift-JIS
};

// Largest frame number an event may name (expansions add up to 2 more).
constexpr int kMaxEventFrame = 100000000;

struct InputScript {
  bool ok = false;
  std::string error;                // "line N: message" when !ok
  std::vector<InputEvent> events;   // expanded, stably sorted by frame
};

InputScript ParseInputEvents(const std::string& text);

}  // namespace tova::platform
