// The panic screen: a still picture over everything with all sound paused, until the next click.
#pragma once

namespace tova {

struct Engine;

// The picture file, in the game folder.
inline constexpr const char* kPanicPictureFile = "PANIC.BMP";

// Shows "PANIC.BMP" (system screen 7) and pauses the sound; nothing when it cannot be read.
void OpenPanicScreen(Engine& engine);

// Leaves the panic screen: system screen 0, the sound resumed, the picture released.
void ClosePanicScreen(Engine& engine);

// Draws the picture at the letterbox offset without alpha; true when there was one to draw.
bool DrawPanicScreen(Engine& engine);

}  // namespace tova
