// The main loop and its measures: one pass per display frame, the lag measure, the window fit.
#pragma once
#include <cstdint>

namespace tova {

struct Engine;

// Whole 16 ms periods by which a frame overran: 0 under 16 ms, elapsed / 16 up to 8, and 0 again
// from 144 ms on (such a frame counts as no lag at all).
int MeasureLag(int64_t elapsedMs);

// The window enlargement rate at start: 1.0, unless the player may resize freely (windowSizing 0)
// and the work area is lower than the game screen plus 64 pixels of frame and menu.
double WindowFitScale(int windowSizing, int workAreaHeight, int screenHeight);

// Presents the back buffer, counts the frame and tells the engine's present observer.
void PresentFrame(Engine& engine);

// Runs passes of the loop until quitRequested is set or the window is closed.
void RunMainLoop(Engine& engine);

}  // namespace tova
