// A screen for tests: each operation runs the function a test gives it (capturing whatever it
// records into), or does what a screen does by default.
#pragma once
#include <functional>
#include <memory>

#include "app/engine.h"
#include "app/screen.h"

namespace tova::test {

class FakeScreen : public Screen {
 public:
  std::function<void(Engine&, int)> onOpen;
  std::function<void(Engine&)> onClose, onFrame, onDraw;
  std::function<bool(Engine&, int)> onPress;
  std::function<bool(Engine&)> onHover;
  ScreenLayer layer = ScreenLayer::kOverScene;
  bool showing = true;

  const char* Name() const override { return "fake"; }
  void Open(Engine& e, int variant) override {
    if (onOpen) onOpen(e, variant);
  }
  void Close(Engine& e) override {
    if (onClose) onClose(e);
  }
  void Frame(Engine& e) override {
    if (onFrame) onFrame(e);
  }
  bool Press(Engine& e, int buttons) override { return onPress ? onPress(e, buttons) : true; }
  bool Hover(Engine& e) override { return onHover ? onHover(e) : true; }
  bool Showing(Engine&) override { return showing; }
  ScreenLayer Layer() const override { return layer; }
  void Draw(Engine& e) override {
    if (onDraw) onDraw(e);
  }
};

// Puts a fresh fake screen into a slot of the table and returns it.
inline FakeScreen& InstallFake(std::unique_ptr<Screen>& slot) {
  auto screen = std::make_unique<FakeScreen>();
  FakeScreen& ref = *screen;
  slot = std::move(screen);
  return ref;
}

}  // namespace tova::test
