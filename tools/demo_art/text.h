// Words on the demo's pictures: labels of the system screens and the title, drawn with the
// installed Japanese gothic face the engine also uses for its messages.
#pragma once
#include <string>

#include "canvas.h"

namespace demo_art {

enum class Align { Left, Centre, Right };

// Draws UTF-8 text with its top-left (or top-centre, top-right) at x, y, size pixels high, with an
// optional outline of outlineWidth pixels. Returns the width drawn; 0 when no face is installed
// (the picture then simply has no words).
double DrawText(Canvas& c, const std::string& utf8, double x, double y, int size, const Colour& ink, Align align = Align::Left,
                const Colour& outline = {0, 0, 0, 0}, int outlineWidth = 0, bool bold = false);

// Text centred in a box, both ways.
void DrawTextIn(Canvas& c, const std::string& utf8, const Box& box, int size, const Colour& ink, bool bold = false,
                const Colour& outline = {0, 0, 0, 0}, int outlineWidth = 0);

}  // namespace demo_art
