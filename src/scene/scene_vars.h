// The S variables the scene reads and writes, by name.
#pragma once
#include "app/engine.h"

namespace tova {

namespace svar {
constexpr int kTransitionsForced = 3;   // transitions run even while skipping
constexpr int kTransitionSpeed = 11;
constexpr int kWindowShown = 14;
constexpr int kColourFilter = 15;
constexpr int kRefreshHz = 16;
constexpr int kOverlayDepth = 18;       // 0 above the characters, 1 below them, 2 above the window
constexpr int kStacking = 50;
constexpr int kBringCount = 52;
constexpr int kPositions = 70;          // S70..S84
constexpr int kLineupAlpha = 95;        // S95..S99, x 256
constexpr int kLineupOffsetX = 100;     // S100..S104, x 256
constexpr int kLineupOffsetY = 105;     // S105..S109, x 256
constexpr int kWideMode = 150;          // 0 off, 1 armed, 2 active, 3 release requested
constexpr int kWideZoom = 151;          // per mille x 256
constexpr int kWideSteps = 152;
constexpr int kWideCentreX = 153;       // x 256
constexpr int kWideCentreY = 154;
constexpr int kWideWidth = 155;
constexpr int kWideHeight = 156;
constexpr int kWideTargetX = 157;       // x 256
constexpr int kWideTargetY = 158;
constexpr int kWideStepX = 159;
constexpr int kWideStepY = 160;
constexpr int kWideStepZoom = 161;
constexpr int kObjects = 200;           // S200..S455, eight per object
}  // namespace svar

inline int& SVar(Engine& engine, int n) { return engine.vars.s[n]; }

// Object fields, eight per object.
constexpr int kObjectLayer = 0;  // 0 none, 1 below the characters, 2 above them, 3 above the window
constexpr int kObjectX = 1;
constexpr int kObjectY = 2;
constexpr int kObjectAlpha = 3;
inline int& ObjectField(Engine& engine, int object, int field) {
  return engine.vars.s[svar::kObjects + object * 8 + field];
}

}  // namespace tova
