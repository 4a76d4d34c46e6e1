// The input devices as both backends track them between two reads: held keys and buttons fed
// by press and release events, the pointer, and the wheel. A key or button pressed and released
// again before the next read still shows as held in that read, so a quick tap is never lost.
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

  int buttons() const { return buttons_; }

 private:
  uint8_t keys_[256]{};
  uint8_t tappedKeys_[256]{};  // pressed since the last read
  int buttons_ = 0;
  int tappedButtons_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  int wheel_ = 0;
};

}  // namespace tova::platform
