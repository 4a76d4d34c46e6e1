// The panic screen: a still picture over everything with all sound paused, until the next click.
#pragma once
#include "app/screen.h"

namespace tova {

struct Engine;

// The picture file, in the game folder.
inline constexpr const char* kPanicPictureFile = "PANIC.BMP";

// Shows "PANIC.BMP" (system screen 7) and pauses the sound; nothing when it cannot be read.
void OpenPanicScreen(Engine& engine);

// Leaves the panic screen: system screen 0, the sound resumed, the picture released.
void ClosePanicScreen(Engine& engine);

// Draws the picture at the letterbox offset without alpha; true when there was one to draw.
bool DrawPanicScreen(Engine& engine);

// System screen 7: the picture owns the whole frame; any click closes it.
class PanicScreen : public Screen {
 public:
  const char* Name() const override { return "panic picture"; }
  void Open(Engine& engine, int) override { OpenPanicScreen(engine); }
  void Close(Engine& engine) override { ClosePanicScreen(engine); }
  bool Press(Engine& engine, int) override {
    ClosePanicScreen(engine);
    return true;
  }
  bool Hover(Engine&) override { return false; }
  ScreenLayer Layer() const override { return ScreenLayer::kWholeFrame; }
  void Draw(Engine& engine) override { DrawPanicScreen(engine); }
};

}  // namespace tova
