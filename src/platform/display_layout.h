// Where the game screen sits inside the window or display, and how pointer positions map back to
// game pixels. Pure arithmetic, shared by the SDL backend and the tests.
#pragma once
#include <cstdint>

namespace tova::platform {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Point {
  int x = 0, y = 0;
};

// Height in window points of the menu strip drawn above the game area while windowed.
constexpr int kMenuStripHeight = 20;

// The game screen's place inside an area: as large as fits with the game's aspect kept,
// centred, the rest left as bars. An empty area gives an empty rectangle at its corner.
Rect FitGameArea(const Rect& area, int gameWidth, int gameHeight);

// A window point to a game pixel (rounded down, so points left of or above the game area map
// to negative positions and points past its far edges to positions >= the game size).
Point WindowToGame(const Rect& view, int gameWidth, int gameHeight, Point window);

// The client size of a window that shows the game at an enlargement rate, with the strip on top.
Point WindowSizeForScale(int gameWidth, int gameHeight, double scale, int stripHeight);

// The enlargement rate a game area shows the game at.
double ScaleOfView(const Rect& view, int gameWidth);

// Microsecond schedule of presented frames. When the display's own vertical sync does not hold
// the loop back, the backend sleeps the time this returns after each frame.
class FramePacer {
 public:
  void SetRefreshHz(int hz);
  // Call once a frame has been shown (or skipped); returns the microseconds to sleep before the
  // next frame starts. A loop more than one period late restarts the schedule instead of rushing.
  int64_t EndFrame(int64_t nowUs);
  // Whether the next frame may start before its time (the player pressed something): only when
  // the schedule is at most one period ahead of now, so frames never run more than one ahead.
  bool MayStartEarly(int64_t nowUs) const { return nextUs_ - nowUs <= periodUs_; }
  int64_t periodUs() const { return periodUs_; }

 private:
  int64_t periodUs_ = 1000000 / 60;
  int64_t nextUs_ = 0;
  bool started_ = false;
};

// Decides from the gaps between presents whether presenting with vertical sync really waits for
// the display: when most of the last presents returned within half a period, it does not. The
// pacing never depends on it: it only tells when the sync is worth switching off.
class VsyncProbe {
 public:
  static constexpr int kSamples = 32;
  // gapUs: time since the previous present, with no sleep of ours in between.
  void AddGap(int64_t gapUs, int64_t periodUs);
  // False once enough samples show presents returning early.
  bool Effective() const { return effective_; }

 private:
  bool fast_[kSamples]{};
  int count_ = 0;
  int next_ = 0;
  bool effective_ = true;
};

}  // namespace tova::platform
