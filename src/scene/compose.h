// Frame composition: the whole game screen drawn into the back buffer in a fixed layer order,
// once per frame; and the scene recomposed on the CPU into one soft image for thumbnails.
#pragma once

namespace tova {

struct Engine;

// Draws the frame. Sets lagFrames to 0 at its end (the transition step has used it).
int ComposeFrame(Engine& engine);
// FrameCalls form.
void ComposeFrameCall(Engine& engine);

// Objects of one layer (1 below the characters, 2 above them, 3 above the message window), in
// index order, each with its alpha.
void DrawObjectLayer(Engine& engine, int layer);

// The scene composed on the CPU with BlendOnto: background, overlay, objects of layer 1,
// characters, the message window's parts, choices, objects of layer 2. Returns the scene soft
// image (owned by the scene, remade on every call), -1 on failure.
int ComposeSceneImage(Engine& engine);
// Objects of one layer blended into the scene image at their places (alpha field not applied).
void BlendObjectLayer(Engine& engine, int layer);

// The wide-background pan: one step of the running pan, and the screen rectangle the wide
// picture is stretched into for the current centre and zoom.
void AdvanceWidePan(Engine& engine);
struct WideRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
WideRect WideViewRect(Engine& engine);

}  // namespace tova
