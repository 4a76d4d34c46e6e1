// System screen 1: the message window hidden by the player; a click shows it again.
#pragma once
#include "app/screen.h"

namespace tova {

class WindowHiddenScreen : public Screen {
 public:
  const char* Name() const override { return "hidden message window"; }
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine&) override { return false; }
};

}  // namespace tova
