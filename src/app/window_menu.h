// The window's menu bar: built only while the engine runs in a window.
#pragma once

namespace tova {

struct Engine;

// Replaces the menu by an empty one; in the window state with full set, adds the items of the
// menu table; greys "セーブ" and "ロード" unless a game is in normal play.
void BuildMenuBar(Engine& engine, bool full = true);

}  // namespace tova
