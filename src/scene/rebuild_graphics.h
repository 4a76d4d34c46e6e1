// Re-making every graphic from the soft images and names it was made from: after a lost display
// device, after MEMCLR and after a jump to another script.
#pragma once

namespace tova {

struct Engine;

// Deletes every graphic and makes again what the engine shows. With full, also the open system
// screen's graphics and, by game mode, the scene (background, line-up, overlay, face), the
// choices, the click map, the map screen or the viewer.
void RebuildGraphics(Engine& engine, bool full);

// MEMCLR and JMP: the picture cache is flushed, then everything is rebuilt.
void FlushAndRebuild(Engine& engine);

}  // namespace tova
