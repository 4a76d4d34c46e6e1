// The log window (system screen 2): the backlog as a scrolling list of lines over its own
// background, with a scroll bar, up and down buttons, and replay icons on the rows of voiced
// entries that play the voice again.
#pragma once
#include <string>
#include <vector>

#include "app/screen.h"
#include "screens/log_lines.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

// What the pointer is over.
constexpr int kLogHoverNone = 0;
constexpr int kLogHoverUp = 1;
constexpr int kLogHoverDown = 2;
constexpr int kLogHoverBar = 3;
constexpr int kLogHoverVoice = 10;  // + row
constexpr int kLogMaxRows = 20;

class LogWindowScreen : public Screen {
 public:
  const char* Name() const override { return "backlog"; }
  void Open(Engine& engine, int variant) override;
  void Close(Engine& engine) override;
  // Holding the left button on an arrow scrolls a line a frame.
  void Frame(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Release(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  bool Wheel(Engine& engine, int notches) override;
  // Page Up / Page Down scroll a window's height.
  bool Key(Engine& engine, int key) override;
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  // For tests and the benchmark.
  int pos() const { return pos_; }
  int rows() const { return rows_; }
  int hover() const { return hover_; }
  bool dragging() const { return dragging_; }
  const std::vector<LogLine>& lines() const { return lines_; }
  const std::string& RowVoice(int row) const { return rowVoices_[static_cast<size_t>(row)]; }
  // Moves the scroll position by delta lines within 1 .. line count + 1 and redraws the text.
  void Scroll(Engine& engine, int delta);

 private:
  int LineCount() const { return static_cast<int>(lines_.size()); }
  void DragTo(Engine& engine, int mouseY);
  void RedrawText(Engine& engine);

  std::vector<LogLine> lines_;
  int pos_ = 1;
  int rows_ = 0;
  int hover_ = kLogHoverNone;
  bool dragging_ = false;
  std::string rowVoices_[kLogMaxRows];
  WindowPicture base_;
  WindowPicture textArea_;
};

}  // namespace tova
