/*
 * Integer layout arithmetic. FitGameArea places the game in an area and WindowToGame inverts that
 * mapping for pointer input. FramePacer moves a microsecond deadline on one period per frame, and
 * VsyncProbe judges vsync from a ring of 32 present gaps.
 */
#include "platform/display_layout.h"

#include <algorithm>
#include <cmath>

namespace tova::platform {

namespace {

// Division rounding toward minus infinity.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates toward zero, so when the remainder is nonzero and the signs differ, one
  // less gives the floor: -640 / 800 yields -1 rather than 0.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

Rect FitGameArea(const Rect& area, int gameWidth, int gameHeight) {
  Rect view{area.x, area.y, 0, 0};
  if (area.w <= 0 || area.h <= 0 || gameWidth <= 0 || gameHeight <= 0) return view;
  // Example: area 1000x600 and game 640x480 give 480000 against 384000, so height limits: h is
  // 600, w is (384000 + 240) / 480 = 800, and x is offset by 100.
  int64_t byWidth = static_cast<int64_t>(area.w) * gameHeight;  // compare area.w/gameW with area.h/gameH
  int64_t byHeight = static_cast<int64_t>(area.h) * gameWidth;
  if (byWidth <= byHeight) {
    view.w = area.w;
    view.h = static_cast<int>((byWidth + gameWidth / 2) / gameWidth);
  } else {
    view.h = area.h;
    view.w = static_cast<int>((byHeight + gameHeight / 2) / gameHeight);
  }
  view.w = std::clamp(view.w, 1, area.w);
  view.h = std::clamp(view.h, 1, area.h);
  view.x = area.x + (area.w - view.w) / 2;
  view.y = area.y + (area.h - view.h) / 2;
  return view;
}

Point WindowToGame(const Rect& view, int gameWidth, int gameHeight, Point window) {
  if (view.w <= 0 || view.h <= 0) return {window.x - view.x, window.y - view.y};
  int64_t x = FloorDiv(static_cast<int64_t>(window.x - view.x) * gameWidth, view.w);
  int64_t y = FloorDiv(static_cast<int64_t>(window.y - view.y) * gameHeight, view.h);
  return {static_cast<int>(x), static_cast<int>(y)};
}

Point WindowSizeForScale(int gameWidth, int gameHeight, double scale, int stripHeight) {
  if (!(scale > 0.0)) scale = 1.0;
  int w = std::max(1, static_cast<int>(std::lround(gameWidth * scale)));
  int h = std::max(1, static_cast<int>(std::lround(gameHeight * scale)));
  return {w, h + stripHeight};
}

double ScaleOfView(const Rect& view, int gameWidth) {
  if (gameWidth <= 0 || view.w <= 0) return 1.0;
  return static_cast<double>(view.w) / gameWidth;
}

void FramePacer::SetRefreshHz(int hz) {
  if (hz <= 0) hz = 60;
  periodUs_ = 1000000 / hz;
}

int64_t FramePacer::EndFrame(int64_t nowUs) {
  if (!started_) {
    started_ = true;
    nextUs_ = nowUs;
  }
  nextUs_ += periodUs_;
  if (nextUs_ > nowUs) return nextUs_ - nowUs;
  // Example at 60 Hz (period 16666): with next at 16666 and a call at 50000, next becomes 33332
  // and lags by 16668, more than one period, so the schedule restarts at now.
  if (nowUs - nextUs_ > periodUs_) nextUs_ = nowUs;
  return 0;
}

void VsyncProbe::AddGap(int64_t gapUs, int64_t periodUs) {
  if (!effective_) return;
  fast_[next_] = gapUs < periodUs / 2;
  next_ = (next_ + 1) % kSamples;
  if (count_ < kSamples) ++count_;
  if (count_ < kSamples) return;
  // Once the ring is full, each new gap recounts all 32 samples; more than 16 fast ones turn
  // effective_ off, and nothing here sets it back.
  int fast = 0;
  for (bool f : fast_) fast += f ? 1 : 0;
  if (fast > kSamples / 2) effective_ = false;
}

}  // namespace tova::platform
