#include "platform/input_state.h"

namespace tova::platform {

namespace {

// Presses kept for later reads; more than this many within a few frames are one long tap.
constexpr uint8_t kMaxPendingPresses = 4;

int ButtonIndex(int bit) { return bit == kMouseLeft ? 0 : bit == kMouseRight ? 1 : bit == kMouseMiddle ? 2 : -1; }

}  // namespace

void InputState::Down(Control& control) {
  if (control.held) return;  // a second down without an up between is no new press
  control.held = true;
  if (control.presses < kMaxPendingPresses) ++control.presses;
}

// What one read shows: a press not shown yet shows as held, after a read showing it released when
// the last read showed it held; otherwise whether it is held now.
bool InputState::Show(Control& control) {
  bool shown = control.held;
  if (control.presses > 0) {
    shown = !control.shown;
    if (shown) --control.presses;
  }
  control.shown = shown;
  return shown;
}

void InputState::KeyDown(int code) {
  if (code <= 0 || code > 255) return;
  Down(keys_[code]);
}

void InputState::KeyUp(int code) {
  if (code <= 0 || code > 255) return;
  keys_[code].held = false;
}

void InputState::ButtonDown(int bit) {
  const int index = ButtonIndex(bit);
  if (index < 0) return;
  Down(buttons_[index]);
}

void InputState::ButtonUp(int bit) {
  const int index = ButtonIndex(bit);
  if (index < 0) return;
  buttons_[index].held = false;
}

void InputState::ReleaseAll() {
  for (Control& key : keys_) key = Control{};
  for (Control& button : buttons_) button = Control{};
}

void InputState::Read(InputSnapshot& out) {
  out.mouseX = mouseX_;
  out.mouseY = mouseY_;
  out.buttons = 0;
  constexpr int kBits[3] = {kMouseLeft, kMouseRight, kMouseMiddle};
  for (int i = 0; i < 3; ++i) {
    if (Show(buttons_[i])) out.buttons |= kBits[i];
  }
  for (int i = 0; i < 256; ++i) out.keys[i] = Show(keys_[i]) ? 1 : 0;
}

int InputState::TakeWheel() {
  int notches = wheel_;
  wheel_ = 0;
  return notches;
}

}  // namespace tova::platform
