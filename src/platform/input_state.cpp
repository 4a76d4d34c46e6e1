#include "platform/input_state.h"

#include <cstring>

namespace tova::platform {

void InputState::KeyDown(int code) {
  if (code <= 0 || code > 255) return;
  keys_[code] = 1;
  tappedKeys_[code] = 1;
}

void InputState::KeyUp(int code) {
  if (code <= 0 || code > 255) return;
  keys_[code] = 0;
}

void InputState::ButtonDown(int bit) {
  buttons_ |= bit;
  tappedButtons_ |= bit;
}

void InputState::ButtonUp(int bit) { buttons_ &= ~bit; }

void InputState::ReleaseAll() {
  std::memset(keys_, 0, sizeof keys_);
  std::memset(tappedKeys_, 0, sizeof tappedKeys_);
  buttons_ = 0;
  tappedButtons_ = 0;
}

void InputState::Read(InputSnapshot& out) {
  out.mouseX = mouseX_;
  out.mouseY = mouseY_;
  out.buttons = buttons_ | tappedButtons_;
  for (int i = 0; i < 256; ++i) out.keys[i] = (keys_[i] | tappedKeys_[i]) ? 1 : 0;
  std::memset(tappedKeys_, 0, sizeof tappedKeys_);
  tappedButtons_ = 0;
}

int InputState::TakeWheel() {
  int notches = wheel_;
  wheel_ = 0;
  return notches;
}

}  // namespace tova::platform
