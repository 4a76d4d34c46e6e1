// Click maps: a full-screen picture whose rectangles answer a CLICKMAP block, each region lit
// from the hover picture while the pointer is over it and fading after it leaves.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Opens the click map of that name from the "_MAP" data script; game mode 3. A missing section
// is reported and leaves the game mode as it was.
void OpenClickMap(Engine& engine, const std::string& name);

// Ends the click map: its base picture stays on screen as the background graphic; its pictures
// are released.
void EndClickMap(Engine& engine);

// The whole game screen while game mode is 3, and its form in the scene picture.
void DrawClickMap(Engine& engine);
void BlendClickMapBase(Engine& engine, int image);

// Remakes the click map's graphics from its pictures after every graphic was deleted.
void RebuildClickMapGraphics(Engine& engine);

}  // namespace tova
