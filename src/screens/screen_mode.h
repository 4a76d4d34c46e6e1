// The screen-mode switch: window, full screen, or a borderless window covering the desktop.
#pragma once

namespace tova {

struct Engine;

// Switches to state (0 window, 1 full screen, 2 maximised); nothing when it is already current.
// The engine keeps the state the platform actually reached (a refused full screen stays in the
// window), rebuilds the window menu for it, re-reads the display refresh rate, stores "CFG_SCR"
// and ignores clicks for a few frames.
void SwitchScreenMode(Engine& engine, int state);

}  // namespace tova
