/*
 * Places the message box's parts from measured widths, and splits its text at newlines. Lines
 * stack from the top margin in a column 280 to 1200 points wide, and the OK button is centred half
 * a margin below them.
 */
#include "platform/message_box_layout.h"

#include <algorithm>

namespace tova::platform {

namespace {

constexpr int kMargin = 20;
constexpr int kMinTextWidth = 280;
constexpr int kMaxTextWidth = 1200;
constexpr int kLineGap = 4;
constexpr int kButtonPadding = 24;
constexpr int kButtonMinWidth = 80;

}  // namespace

MessageBoxLayout LayOutMessageBox(const std::vector<int>& lineWidths, int lineHeight, int buttonTextWidth) {
  MessageBoxLayout layout;
  int textWidth = kMinTextWidth;
  for (int width : lineWidths) textWidth = std::max(textWidth, width);
  textWidth = std::min(textWidth, kMaxTextWidth);
  int y = kMargin;
  for (size_t i = 0; i < lineWidths.size(); ++i) {
    layout.lineTops.push_back(Point{kMargin, y});
    y += lineHeight + kLineGap;
  }
  const int buttonWidth = std::max(kButtonMinWidth, buttonTextWidth + 2 * kButtonPadding);
  const int buttonHeight = lineHeight + 12;
  layout.size.x = textWidth + 2 * kMargin;
  layout.button = Rect{(layout.size.x - buttonWidth) / 2, y + kMargin / 2, buttonWidth, buttonHeight};
  layout.size.y = layout.button.y + buttonHeight + kMargin;
  return layout;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    // A text ending in a newline gives an empty last line, and an empty text gives one empty line.
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace tova::platform
