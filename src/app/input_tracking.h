// What the input router keeps between frames to turn device states into events.
#pragma once
#include <cstdint>

namespace tova {

struct InputTracking {
  uint8_t keys[2][256]{};  // key snapshots, written alternately
  int current = 0;         // the snapshot written last
  int previousButtons = 0;
  int rawMouseX = 0;       // as the platform reported it, before the letterbox offsets
  int rawMouseY = 0;
  // Button presses before this frame count are dropped: the click that changed the display
  // mode, and those the window system replays while the window changes size, must not act.
  int ignoreClicksUntilFrame = 0;
  // Set while a blocking effect runs its own frames: a dropped file waits in the platform's
  // queue until the effect has ended, so that it never starts a script under a running command.
  bool holdDrops = false;
};

// Frames after a display-mode change in which button presses are ignored.
constexpr int kClickGuardFrames = 10;

}  // namespace tova
