// The input devices as both backends track them between two reads: held keys and buttons fed
// by press and release events, the pointer, and the wheel. Every press shows as held in at least
// one read, so a quick tap is never lost; and a read between two presses shows the key or button
// released, so quick taps in successive frames read as that many presses, one read apart, never as
// one long hold.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace tova::platform {

class InputState {
 public:
  void KeyDown(int code);
  void KeyUp(int code);
  void ButtonDown(int bit);
  void ButtonUp(int bit);
  void MoveTo(int x, int y) { mouseX_ = x, mouseY_ = y; }
  void AddWheel(int notches) { wheel_ += notches; }
  // Everything released at once (the window lost the focus).
  void ReleaseAll();

  // Fills the snapshot and forgets the taps it reported.
  void Read(InputSnapshot& out);
  int TakeWheel();

 private:
  // One key or button: held now, presses not shown yet, and held in the last read.
  struct Control {
    bool held = false;
    bool shown = false;
    uint8_t presses = 0;
  };
  static void Down(Control& control);
  static bool Show(Control& control);

  Control keys_[256];
  Control buttons_[3];  // kMouseLeft, kMouseRight, kMouseMiddle
  int mouseX_ = 0, mouseY_ = 0;
  int wheel_ = 0;
};

}  // namespace tova::platform
