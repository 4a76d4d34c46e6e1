/*
 * Implements the dictionary screen: a book of unlocked entries, each shown as a picture and a
 * scrollable text from the dictionary file. Open loads the file into the data slot, builds the
 * base by blending the button pictures into it, and chooses an entry. ShowEntry renders the
 * entry's lines into one tall picture, which Draw shows through a fixed window at scroll_. Hover,
 * Press, Release, Frame and Wheel drive scrolling and the buttons through action_ and hovered_,
 * and ReleaseAll frees every picture. HandleDict opens the screen for DICT records or unlocks an
 * entry.
 */
#include "title/dictionary_screen.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "scene/blend_onto.h"
#include "script/script_error.h"
#include "script/script_slots.h"
#include "text/draw_string.h"
#include "text/window_pictures.h"
#include "title/dictionary_file.h"
#include "title/title_vars.h"

namespace tova {

namespace {

struct ButtonPlace {
  const char* picture;  // blended into the base at (left, top)
  int left;
  int top;
  int right;            // the hit box is left..right - 1, top..bottom - 1
  int bottom;
  const char* hover;    // drawn over the button while it is hovered
};

// By DictionaryScreen::Button, from kBar on.
constexpr ButtonPlace kButtons[] = {
    {"SYS_MP_BAR", 1086, 68, 1098, 578, nullptr},
    {"SYS_MP_BACK1", 101, 328, 140, 392, "SYS_MP_BACK2"},
    {"SYS_MP_NEXT1", 1141, 328, 1180, 392, "SYS_MP_NEXT2"},
    {"SYS_MP_EXIT1", 1167, 643, 1244, 703, "SYS_MP_EXIT2"},
    {"SYS_MP_UP1", 1079, 607, 1105, 633, "SYS_MP_UP2"},
    {"SYS_MP_DOWN1", 1079, 639, 1105, 665, "SYS_MP_DOWN2"},
};
// Button numbers are 1-based: button b reads row b - 1 of kButtons.
const ButtonPlace& Place(int button) { return kButtons[button - 1]; }

constexpr int kLineHeight = 30;
constexpr int kTextWidth = 380;
constexpr int kTextX = 680;
constexpr int kTextY = 77;
constexpr int kGlyphSize = 18;
constexpr int kPictureX = 176;
constexpr int kPictureY = 40;
constexpr int kTrackTop = 68;
constexpr int kTrackLength = 510;
constexpr int kCursorX = 1079;
constexpr int kCursorLift = 8;     // the cursor's middle sits on its track position
constexpr int kHeldStep = 8;       // pixels per frame while up or down is held
constexpr int kWheelStep = 30;     // one line per wheel turn
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Entry 7's picture name, for example, is kEntryPicturePrefix followed by "007".
std::string EntryPictureName(int n) { return kEntryPicturePrefix + DictionaryHeading(n).substr(1); }

}  // namespace

bool DictionaryUnlocked(const Engine& engine, int n) {
  // Numbers outside 1..kMaxDictionaryEntry are never unlocked; entry n's flag is the e variable at
  // kDictionaryFlags + n.
  return n >= 1 && n <= title_var::kMaxDictionaryEntry &&
         engine.vars.e[static_cast<size_t>(title_var::kDictionaryFlags + n)];
}

void RegisterDictionaryEntry(Engine& engine, int n) {
  if (n < 1 || n > title_var::kMaxDictionaryEntry) return;
  // kDictionaryNew becomes 1 for an entry already unlocked and 2 for one this call unlocks. It is
  // set before the flag so the check still sees the old value.
  engine.vars.v[title_var::kDictionaryNew] = DictionaryUnlocked(engine, n) ? 1 : 2;
  engine.vars.e[static_cast<size_t>(title_var::kDictionaryFlags + n)] = true;
  if (auto* dictionary = static_cast<DictionaryScreen*>(SystemScreenOf(engine, kScreenDictionary))) {
    dictionary->set_current(n);
  }
}

void DictionaryScreen::Open(Engine& engine, int) {
  // Pictures from an earlier opening are released first, so opening again does not keep two sets.
  ReleaseAll(engine);
  // A missing file is reported by the loader; the book then reads whatever the data slot holds.
  LoadScript(engine, kDictionaryFile, kDataSlot);
  entries_ = engine.script.slots[kDataSlot].script.strings;
  // Without a MAX line, entryCount_ keeps whatever value it had before.
  if (std::optional<int> count = DictionaryEntryCount(entries_)) entryCount_ = *count;

  base_ = LoadWindowPicture(engine, "sys_mp_base");
  for (int b = kBar; b < kButtonCount; ++b) {
    WindowPicture button = LoadWindowPicture(engine, Place(b).picture);
    // Button pictures are blended into the base and freed at once, and only the hover pictures
    // stay loaded. A button whose picture or base failed to load is left out of the base.
    if (base_.image >= 0 && button.image >= 0) tova::BlendOnto(engine, base_.image, Place(b).left, Place(b).top, button.image);
    ReleaseWindowPicture(engine, button);
    if (Place(b).hover != nullptr) hover_[b] = LoadWindowPicture(engine, Place(b).hover);
  }
  // The base's pixels changed after LoadWindowPicture made its graphic, so the graphic is made
  // again.
  RemakeGraphic(engine, base_);
  cursor_ = LoadWindowPicture(engine, "SYS_MP_CUR");

  // A nonzero current_ is kept. Otherwise the lowest unlocked entry is chosen, and with none
  // unlocked current_ stays 0.
  if (current_ == 0) {
    for (int n = 1; n <= entryCount_; ++n) {
      if (DictionaryUnlocked(engine, n)) {
        current_ = n;
        break;
      }
    }
  }
  action_ = kScrollNone;
  hovered_ = kNoButton;
  ShowEntry(engine);
  engine.state.systemScreen = kScreenDictionary;
}

void DictionaryScreen::ShowEntry(Engine& engine) {
  const EntryLines entry = FindDictionaryEntry(entries_, current_);
  // A number without a heading leaves the previous text, scroll and picture as they were.
  if (!entry.found) return;
  ReleaseWindowPicture(engine, text_);
  // Each line takes 30 pixels, blank ones included, so 12 lines give a picture 360 high.
  textHeight_ = kLineHeight * static_cast<int>(entry.count);
  scroll_ = 0;
  // An entry without lines has no text image: nothing is drawn in the text window.
  if (entry.count > 0) {
    text_ = MakeFilledPicture(engine, kTextWidth, textHeight_, 0, 0, 0, 0);
    for (size_t i = 0; i < entry.count; ++i) {
      const std::string& line = entries_[entry.first + i];
      // An empty line draws nothing but still takes its row, so later lines keep their places.
      if (line.empty()) continue;
      DrawStringSized(engine, line, 0, kLineHeight * static_cast<int>(i), text_.image, kWhite, kGlyphSize,
                      kGlyphSize);
    }
    RemakeGraphic(engine, text_);
  }
  ReleaseWindowPicture(engine, entryPicture_);
  entryPicture_ = LoadWindowPicture(engine, EntryPictureName(current_));
}

void DictionaryScreen::Turn(Engine& engine, int direction) {
  if (entryCount_ > 0) {
    // The search starts from current_ clamped to 0..entryCount_ and takes at most entryCount_
    // steps, wrapping between 1 and entryCount_. It stops at the first unlocked entry. With 5
    // entries and current 5, next tries 1 first; with none unlocked, current_ is unchanged.
    int n = std::clamp(current_, 0, entryCount_);
    for (int tried = 0; tried < entryCount_; ++tried) {
      n += direction;
      if (n < 1) n = entryCount_;
      if (n > entryCount_) n = 1;
      if (DictionaryUnlocked(engine, n)) {
        current_ = n;
        break;
      }
    }
  }
  // The entry is rebuilt even when no page turned, which also puts the scroll back at the top.
  ShowEntry(engine);
}

// The scroll stays within 0..ScrollRange(), and at 0 when the range is negative.
void DictionaryScreen::SetScroll(int scroll) { scroll_ = std::clamp(scroll, 0, std::max(0, ScrollRange())); }

int DictionaryScreen::BarScroll(const Engine& engine) const {
  // The mouse's place on the track maps linearly to the scroll, and SetScroll clamps points past
  // either end. With range 300 and the mouse at y 323, the scroll is 300 × 255 / 510 = 150.
  return ScrollRange() * (engine.state.mouseY - kTrackTop) / kTrackLength;
}

bool DictionaryScreen::Hover(Engine& engine) {
  // While dragging, mouse moves only move the scroll; the hovered button is not updated.
  if (action_ == kScrollDrag) {
    SetScroll(BarScroll(engine));
    return true;
  }
  const int x = engine.state.mouseX;
  const int y = engine.state.mouseY;
  hovered_ = kNoButton;
  // The first button whose box holds the mouse wins; the right and bottom edges lie outside the
  // box.
  for (int b = kBar; b < kButtonCount; ++b) {
    const ButtonPlace& place = Place(b);
    if (x >= place.left && x < place.right && y >= place.top && y < place.bottom) {
      hovered_ = b;
      break;
    }
  }
  return true;
}

// The buttons a click works: previous, next, exit, and the scroll arrows of a long entry (held
// Return scrolls as a held button does).
void DictionaryScreen::FocusItems(Engine&, FocusList& list) {
  constexpr struct {
    int button;
    const char* words;
  } kItems[] = {{kPrevious, "previous entry"}, {kNext, "next entry"}, {kUp, "scroll up"}, {kDown, "scroll down"}, {kExit, "close"}};
  for (const auto& item : kItems) {
    // The scroll arrows are offered only while the scroll cursor is shown.
    if ((item.button == kUp || item.button == kDown) && !showsCursor()) continue;
    const ButtonPlace& place = Place(item.button);
    list.Add(place.left, place.top, place.right, place.bottom, item.words);
  }
}

bool DictionaryScreen::Press(Engine& engine, int buttons) {
  // The right button closes the screen whatever is hovered.
  if ((buttons & platform::kMouseRight) != 0) {
    Close(engine);
    return true;
  }
  switch (hovered_) {
    case kBar:
      if (showsCursor()) {
        // Pressing the bar starts a drag and jumps the scroll straight to the pressed point.
        action_ = kScrollDrag;
        SetScroll(BarScroll(engine));
      }
      break;
    case kPrevious:
      Turn(engine, -1);
      break;
    case kNext:
      Turn(engine, +1);
      break;
    case kExit:
      Close(engine);
      break;
    case kUp:
      // Up and down only set the action; Frame scrolls on each frame until Release clears it.
      action_ = kScrollUp;
      break;
    case kDown:
      action_ = kScrollDown;
      break;
    default:
      break;
  }
  return true;
}

bool DictionaryScreen::Release(Engine&, int) {
  action_ = kScrollNone;
  return true;
}

void DictionaryScreen::Frame(Engine&) {
  if (!showsCursor()) return;
  // A held arrow moves 8 pixels per frame, and SetScroll stops it at either end.
  if (action_ == kScrollUp) SetScroll(scroll_ - kHeldStep);
  if (action_ == kScrollDown) SetScroll(scroll_ + kHeldStep);
}

bool DictionaryScreen::Wheel(Engine&, int notches) {
  // A negative notch count scrolls one line down and a positive one scrolls one line up.
  if (showsCursor() && notches != 0) SetScroll(notches < 0 ? scroll_ + kWheelStep : scroll_ - kWheelStep);
  return true;
}

void DictionaryScreen::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  const int ox = engine.state.letterboxX;
  const int oy = engine.state.letterboxY;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  if (base_.graphic >= 0) renderer.DrawGraphic(base_.graphic, ox, oy, false);
  if (entryPicture_.graphic >= 0) renderer.DrawGraphic(entryPicture_.graphic, ox + kPictureX, oy + kPictureY, true);
  if (text_.graphic >= 0) {
    // Only kTextWindowHeight rows of the text picture show, starting at row scroll_.
    renderer.DrawGraphicRect(text_.graphic, 0, scroll_, kTextWidth, kTextWindowHeight, ox + kTextX, oy + kTextY, true);
  }
  if (showsCursor() && cursor_.graphic >= 0) {
    // The cursor's y is the track top plus the scroll's share of the track, raised by kCursorLift.
    // With range 300 and scroll 150, that is 68 + 255 - 8 = 315.
    const int y = kTrackTop + scroll_ * kTrackLength / ScrollRange() - kCursorLift;
    renderer.DrawGraphic(cursor_.graphic, ox + kCursorX, oy + y, true);
  }
  // Hover pictures are drawn only for buttons from kPrevious on; the bar has none.
  if (hovered_ >= kPrevious && hover_[hovered_].graphic >= 0) {
    renderer.DrawGraphic(hover_[hovered_].graphic, ox + Place(hovered_).left, oy + Place(hovered_).top, true);
  }
}

void DictionaryScreen::Close(Engine& engine) {
  ReleaseAll(engine);
  // current_ and entryCount_ are kept, so the next Open returns to the same entry.
  entries_.clear();
  action_ = kScrollNone;
  hovered_ = kNoButton;
  engine.state.systemScreen = kScreenNone;
}

void DictionaryScreen::RebuildGraphics(Engine& engine) {
  // Every graphic is gone already; the old handles may belong to new graphics now.
  for (WindowPicture* picture : {&base_, &entryPicture_, &text_, &cursor_}) {
    // Setting the graphic to -1 first keeps RemakeGraphic from deleting a handle that may now
    // belong to another graphic. A picture without an image stays without a graphic.
    picture->graphic = -1;
    RemakeGraphic(engine, *picture);
  }
  for (WindowPicture& picture : hover_) {
    picture.graphic = -1;
    RemakeGraphic(engine, picture);
  }
}

void DictionaryScreen::ReleaseAll(Engine& engine) {
  // Empty pictures hold -1 for graphic and image, so releasing them deletes nothing.
  for (WindowPicture* picture : {&base_, &entryPicture_, &text_, &cursor_}) ReleaseWindowPicture(engine, *picture);
  for (WindowPicture& picture : hover_) ReleaseWindowPicture(engine, picture);
}

StepEnd HandleDict(Engine& engine, Record& rec) {
  // DICT 0 opens the screen, 1..kMaxDictionaryEntry unlocks that entry, and any other number is
  // reported as a run error; the interpreter continues in every case.
  const int n = rec.SWord();
  if (n == 0) {
    OpenSystemScreen(engine, kScreenDictionary);
  } else if (n < 0 || n > title_var::kMaxDictionaryEntry) {
    ReportScriptError(engine, kScriptErrorRun, "DICT: no such entry ", std::to_string(n));
  } else {
    RegisterDictionaryEntry(engine, n);
  }
  return StepEnd::kContinue;
}

}  // namespace tova
