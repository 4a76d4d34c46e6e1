// The steps of ComposeFrame, shared between its files.
#pragma once

namespace tova {

struct Engine;

// Where game-screen (0, 0) lands in the back buffer: the letterbox offset, plus the shake
// offset for the scene layers.
struct DrawOrigin {
  int x = 0;
  int y = 0;
};
DrawOrigin ScreenOrigin(const Engine& engine);
DrawOrigin SceneOrigin(const Engine& engine);

void DrawBackgroundLayer(Engine& engine, const DrawOrigin& origin);
// The overlay, when S18 selects this depth (0 above the characters, 1 below, 2 above the window).
void DrawOverlayAt(Engine& engine, int depth, const DrawOrigin& origin);
void DrawCharacters(Engine& engine, const DrawOrigin& origin);

}  // namespace tova
