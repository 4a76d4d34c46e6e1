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
//   F key KEY [down|up]         a key: its DirectInput code (decimal or 0x-hex; a single digit is
//                               the digit key, so codes below 10 need 0x) or its name, any
//                               case: A..Z, 0..9, F1..F12, Return (Enter), Space, Escape (Esc),
//                               Tab, Backspace, Up, Down, Left, Right, PageUp, PageDown, Home, End,
//                               Insert, Delete, ctrl (lctrl), rctrl, shift (lshift), rshift,
//                               alt (lalt), ralt; without down/up a press at F and a release at F+1
//   F pad BUTTON [down|up]      a game-controller button, as the window's controller events give
//                               it: a, b, x, y, back, start, guide, leftshoulder, rightshoulder,
//                               dpup, dpdown, dpleft, dpright (any case); without down/up a press
//                               at F and a release at F+1
//   F drop PATH                 a file dropped on the window (the rest of the line)
//   F menu TEXT                 the window menu item of that UTF-8 text is chosen
//   F text STRING               committed text of the input method (UTF-8, the rest of the line)
//   F compose [STRING]          the input method's composition in progress (none: it ended)
//   F close                     the window's close button is clicked
#pragma once
#include <string>
#include <vector>

namespace tova::platform {

enum class InputEventKind { Move, Press, Release, Wheel, KeyDown, KeyUp, PadDown, PadUp, Drop, Menu, Text, Compose, Close };

struct InputEvent {
  int frame = 0;
  InputEventKind kind = InputEventKind::Move;
  int x = 0, y = 0;      // Move
  int button = 0;        // Press, Release: a kMouse* bit
  int wheel = 0;         // Wheel
  int key = 0;           // KeyDown, KeyUp: 0..255
  int padButton = 0;     // PadDown, PadUp: a PadButton value (platform/gamepad_map.h)
  std::string text;      // Drop: the path; Menu: the item text in Shift-JIS; Text, Compose: UTF-8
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
