// The screen-mode switch: window, full screen, or a borderless window covering the desktop.
#pragma once

namespace tova {

struct Engine;

// Switches to mode (0 window, 1 full screen, 2 maximised), rebuilds the window menu for it and
// re-reads the display refresh rate.
void SwitchScreenMode(Engine& engine, int mode);

}  // namespace tova
