// Where the parts of the layer's own message box go: the lines of text, then an OK button
// centred below them. Pure arithmetic, shared by the SDL backend and the tests.
#pragma once
#include <string>
#include <vector>

#include "platform/display_layout.h"

namespace tova::platform {

struct MessageBoxLayout {
  Point size;                   // the box's client size
  std::vector<Point> lineTops;  // top-left corner of each text line
  Rect button;
};

// lineWidths: the measured width of each line; buttonTextWidth: that of the button's text.
MessageBoxLayout LayOutMessageBox(const std::vector<int>& lineWidths, int lineHeight, int buttonTextWidth);

// The lines of a text, split at "\n".
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace tova::platform
