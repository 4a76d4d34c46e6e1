// Loading, remaking and releasing the pictures the message window keeps.
#pragma once
#include <string>

#include "text/window_state.h"

namespace tova {

struct Engine;

// Loads a picture (through the scene's picture loader, the archives) into a soft image of its
// own and makes its graphic. An empty picture (nothing loaded) when there is no such picture.
WindowPicture LoadWindowPicture(Engine& engine, const std::string& name);

// A picture of the given size filled with one colour and alpha, with its graphic.
WindowPicture MakeFilledPicture(Engine& engine, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Deletes the graphic and the soft image (when owned) and empties the record.
void ReleaseWindowPicture(Engine& engine, WindowPicture& picture, bool ownsImage = true);

// Remakes the graphic from the retained soft image (after its pixels changed or the display
// was lost).
void RemakeGraphic(Engine& engine, WindowPicture& picture);

}  // namespace tova
