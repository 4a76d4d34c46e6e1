// The message window's steps of the frame composition, and its part of the CPU scene picture.
#pragma once

namespace tova {

struct Engine;

// Window picture, glyphs, face (moved by the scene's shake offset), face frame, second window
// layer, name plate and quick buttons, advancing the window fade by one step. Nothing while the
// backlog screen is open or the window is hidden.
void DrawMessageWindow(Engine& engine);

// The click-wait icon while the story waits for a click, advancing its animation.
void DrawClickWait(Engine& engine);

// The history view: the text layer's graphic remade from its picture when the page changed.
void RefreshTextLayer(Engine& engine);

// The window picture (while shown), the name plate and the face blended onto a soft image.
void BlendMessageWindow(Engine& engine, int image);

}  // namespace tova
