// BlendOnto: the engine's CPU alpha blend of one soft image onto another (see pixel_blend.h for
// the exact formula and clipping).
#pragma once

namespace tova {

struct Engine;

// Blends soft image src onto soft image dst at (x, y). Nothing happens when either handle is
// not a 32-bit soft image.
void BlendOnto(Engine& engine, int dst, int x, int y, int src);

}  // namespace tova
