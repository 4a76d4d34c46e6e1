// Enabling and greying the window menu's items as system screens and presentations come and go.
#pragma once

namespace tova {

struct Engine;

// Kinds: 0 plain play, 1 (load allowed), 2 the viewer, 3 a system screen or blocking
// presentation. Also clears the hovered message-window button.
void UpdateMenuItems(Engine& engine, int kind);

// Sets the items for the moment as it stands: the save control and the open system screen (all
// greyed while one is open). Whatever rebuilds the menu calls this, so a rebuilt menu never
// offers what the moment forbids.
void ApplyMenuItems(Engine& engine);

}  // namespace tova
