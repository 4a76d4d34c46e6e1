// The configuration screen's font chooser: a panel over the screen listing the installed fonts
// (48 a page, in columns of 16) under a top row of bold, size, apply and page buttons. Bold and
// size act on the settings at once; apply makes the chosen face the message font and closes the
// panel; a right click or a click outside closes it and puts bold and size back as they were.
#pragma once
#include <string>

#include "text/window_state.h"

namespace tova {

struct Engine;
struct FocusList;

namespace chooser {
constexpr int kColumnWidth = 200;
constexpr int kRowHeight = 20;
constexpr int kTopRow = 32;       // height of the button row; the names start below it
constexpr int kColumnRows = 16;
constexpr int kMaxColumns = 3;
constexpr int kPageSize = kColumnRows * kMaxColumns;
}  // namespace chooser

// The panel on the game screen.
struct ChooserLayout {
  int x = 0, y = 0, width = 0, height = 0;
  int columns = 1;
  int rows = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// One column up to 16 fonts, else fonts ÷ 16 + 1 columns (at most 3); a row per font up to 16;
// centred in a screen of the given size.
ChooserLayout LayoutChooser(int fontCount, int screenWidth, int screenHeight);

enum class ChooserAction { None, Outside, Bold, NormalSize, LargeSize, SmallSize, Apply, PreviousPage, NextPage, Name };

struct ChooserHit {
  ChooserAction action = ChooserAction::None;
  int font = -1;  // with Name: the index into the font list
};

// What a point of the game screen means with this page of the list shown.
ChooserHit ChooserHitAt(const ChooserLayout& layout, int fontCount, int page, int x, int y);

// Message font size for a size setting (0 normal, 1 large, 2 small) on the configured base size.
int ChooserFontSize(int baseSize, int sizeSetting);

// The default message font (the configuration's face at its configured size, not bold) is put
// back when the message font or its bold or size settings differ from it; the text is redrawn.
// True when something changed.
bool RestoreDefaultMessageFont(Engine& engine);

// The message font as the player left it: the face, size and bold in use, the bold and size
// settings, and what the next start takes.
struct MessageFontState {
  std::string faceName;
  int size = 0;
  bool bold = false;
  int boldSetting = 0, sizeSetting = 0;  // G52, G53
  int messageFontSize = 0;
  std::string nextStartFace;
  int nextStartAdjust = 0;
};
MessageFontState KeepMessageFont(const Engine& engine);
// Puts a kept state back; the font is made again (and the text redrawn) only when it differs.
void RestoreMessageFont(Engine& engine, const MessageFontState& kept);

class FontChooser {
 public:
  bool open() const { return open_; }
  void Open(Engine& engine);
  // restore: bold and size go back to what they were at opening.
  void Close(Engine& engine, bool restore);
  void Hover(Engine& engine);
  void Press(Engine& engine, int buttons);
  // The keyboard focus's items (app/focus.h): the top row's buttons, then this page's names.
  void FocusItems(Engine& engine, FocusList& list);
  void Draw(Engine& engine);
  void RebuildGraphics(Engine& engine);

  int page() const { return page_; }
  int hoveredFont() const { return hover_.action == ChooserAction::Name ? hover_.font : -1; }
  const std::string& chosen() const { return chosen_; }
  const ChooserLayout& layout() const { return layout_; }

 private:
  // What the label picture shows; it is drawn again when any of these change.
  struct Shown {
    int page = -1, hovered = -1, chosen = -1, bold = 0, size = 0;
    ChooserAction hoveredButton = ChooserAction::None;
    bool operator==(const Shown&) const = default;
  };
  Shown Wanted(const Engine& engine) const;
  void DrawLabels(Engine& engine, const Shown& shown);
  int FontCount(const Engine& engine) const;
  int PageCount(const Engine& engine) const;

  bool open_ = false;
  ChooserLayout layout_;
  int page_ = 0;
  ChooserHit hover_;
  std::string chosen_;  // Shift-JIS face name
  int boldAtOpening_ = 0, sizeAtOpening_ = 0, fontSizeAtOpening_ = 0;
  WindowPicture labels_;
  Shown shown_;
};

}  // namespace tova
