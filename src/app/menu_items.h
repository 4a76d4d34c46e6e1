// Enabling and greying the window menu's items as system screens and presentations come and go.
#pragma once

namespace tova {

struct Engine;

// Kinds: 0 plain play, 1 (load allowed), 2 the viewer, 3 a system screen or blocking
// presentation. Also clears the hovered message-window button.
void UpdateMenuItems(Engine& engine, int kind);

}  // namespace tova
