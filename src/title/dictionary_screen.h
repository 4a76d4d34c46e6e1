// The dictionary (system screen 6): a book of entries, each a picture and a text that scrolls
// in a window of 19 lines. DICT n unlocks entry n (the global flag E(500 + n)); the previous and
// next buttons turn to the nearest unlocked entry, wrapping around; the bar, the wheel and the
// held up and down buttons scroll a long text; the exit button or a right click closes the book.
// The current entry and the entry count outlive a closing; the rest is made at each opening.
#pragma once
#include <string>
#include <vector>

#include "app/screen.h"
#include "script/record.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

// The game's dictionary file and the prefix of its entry pictures (prefix + "%03d").
inline constexpr const char* kDictionaryFile = "_DIC";
inline constexpr const char* kEntryPicturePrefix = "dic_";

class DictionaryScreen : public Screen {
 public:
  // Scroll actions between a press and its release.
  enum Scroll { kScrollNone, kScrollUp, kScrollDown, kScrollDrag };
  // Buttons in hit-test order (0 = none).
  enum Button { kNoButton, kBar, kPrevious, kNext, kExit, kUp, kDown, kButtonCount };

  const char* Name() const override { return "dictionary"; }
  void Open(Engine& engine, int variant) override;
  void Close(Engine& engine) override;
  // Held scrolling.
  void Frame(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Release(Engine&, int) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  bool Wheel(Engine& engine, int notches) override;
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  void set_current(int n) { current_ = n; }
  // No entries and no current entry, as at start-up.
  void Reset() {
    entryCount_ = 0;
    current_ = 0;
  }
  int current() const { return current_; }
  int entryCount() const { return entryCount_; }
  int textHeight() const { return textHeight_; }
  int scroll() const { return scroll_; }
  int hovered() const { return hovered_; }
  bool showsCursor() const { return textHeight_ > kTextWindowHeight; }

  static constexpr int kTextWindowHeight = 570;  // 19 lines of 30 pixels

 private:
  // Renders the current entry's text from its top and loads its picture; an entry without its
  // ":" line leaves the page as it was.
  void ShowEntry(Engine& engine);
  // Turns to the nearest unlocked entry in a direction (-1 previous, +1 next), wrapping around
  // and ending with the current entry itself.
  void Turn(Engine& engine, int direction);
  void SetScroll(int scroll);
  int ScrollRange() const { return textHeight_ - kTextWindowHeight; }
  int BarScroll(const Engine& engine) const;
  void ReleaseAll(Engine& engine);

  std::vector<std::string> entries_;  // the file's texts while the book is open
  int entryCount_ = 0;
  int current_ = 0;
  int textHeight_ = 0;
  int scroll_ = 0;
  int action_ = kScrollNone;
  int hovered_ = kNoButton;
  WindowPicture base_;
  WindowPicture entryPicture_;
  WindowPicture text_;
  WindowPicture cursor_;
  WindowPicture hover_[kButtonCount];  // by button; the bar has none
};

// Entry n is unlocked: its global flag E(500 + n) is set.
bool DictionaryUnlocked(const Engine& engine, int n);

// DICT n (n >= 1): V100 := 1 when entry n was unlocked already, else 2; it is unlocked now and
// becomes the entry the dictionary opens at.
void RegisterDictionaryEntry(Engine& engine, int n);

// DICT n: n >= 1 registers entry n, 0 opens the dictionary.
StepEnd HandleDict(Engine& engine, Record& rec);

}  // namespace tova
