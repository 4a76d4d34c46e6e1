/*
 * Runs the backlog screen. Open builds the display lines, and RedrawText renders the visible rows
 * into a reusable text-area picture while filling rowVoices_ with the voice on each row. pos_ is
 * the scroll position, with 1 as the newest lines. Scroll, DragTo and Key change pos_ and redraw.
 * Hover classifies the mouse into hover_, which Press, Frame and Draw act on. dragging_ lasts from
 * a press on the bar until any release.
 */
#include "screens/log_window.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/menu_items.h"
#include "audio/sound.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "script/system_vars.h"
#include "text/draw_string.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

// The window's parts, in the order the message window loads them.
enum Part { kBar, kThumb, kUp1, kUp2, kDown1, kDown2, kVoice1, kVoice2 };

const WindowPicture& PartOf(const Engine& engine, Part part) { return engine.window.backlogParts[part]; }

// Pixels a full-width character takes in the message font.
int CharPitch(const Engine& engine) {
  // A configured horizontal pitch wins; otherwise the message font size is used, and 24 when that
  // is unset.
  if (engine.window.backlogPitchX > 0) return engine.window.backlogPitchX;
  return engine.config.messageFontSize > 0 ? engine.config.messageFontSize : 24;
}

bool Inside(int v, int from, int length) { return v >= from && v < from + length; }

}  // namespace

void LogWindowScreen::Open(Engine& engine, int /*variant*/) {
  const BacklogLayout& layout = engine.config.backlog;
  PlaySystemEffect(engine, 5);
  UpdateMenuItems(engine, 3);
  engine.state.systemScreen = kScreenBacklog;
  pos_ = 1;
  hover_ = kLogHoverNone;
  dragging_ = false;
  // Example: a 480-pixel area at a pitch of 24 holds 20 characters a line.
  const int charsPerLine = layout.textArea.width / CharPitch(engine);
  lines_ = BuildLogLines(engine.text.backlog, layout.entryGap, charsPerLine);
  // The 20 pixels are left out before dividing. The pitch is held to at least 1 so the division
  // cannot be by zero, and the count is capped at kLogMaxRows, the size of rowVoices_.
  rows_ = std::clamp((layout.textArea.height - 20) / std::max(layout.linePitch, 1), 0, kLogMaxRows);
  ReleaseWindowPicture(engine, base_);
  base_ = LoadWindowPicture(engine, "sys_bl_base");
  // The text area's image outlives a closing: making a fresh one of this size on every opening
  // would cost more than everything else the opening does.
  const int width = std::max(layout.textArea.width, 1), height = std::max(layout.textArea.height, 1);
  if (textArea_.width != width || textArea_.height != height) {
    ReleaseWindowPicture(engine, textArea_);
    textArea_ = MakeFilledPicture(engine, width, height, 0, 0, 0, 0);
  }
  // The text is drawn before Hover because Hover reads rowVoices_, which RedrawText fills.
  RedrawText(engine);
  Hover(engine);
}

void LogWindowScreen::Close(Engine& engine) {
  PlaySystemEffect(engine, 6);
  ReleaseWindowPicture(engine, base_);
  // The text area's image stays for the next opening, its graphic does not: a rebuild of every
  // graphic while the screen is closed gives the number to another picture, which remaking it
  // here at the next opening would delete and fill with these lines.
  if (textArea_.graphic >= 0) engine.platform->renderer().DeleteGraphic(textArea_.graphic);
  textArea_.graphic = -1;
  lines_.clear();
  dragging_ = false;
  // Closing the backlog always clears skip mode.
  engine.state.skipMode = 0;
  engine.state.systemScreen = kScreenNone;
  UpdateMenuItems(engine, 0);
}

void LogWindowScreen::Scroll(Engine& engine, int delta) {
  const int before = pos_;
  // Each call moves one line whatever the size of delta. Scrolling back stops once pos_ passes
  // LineCount(), and scrolling forward stops at 1.
  if (delta > 0 && pos_ <= LineCount()) pos_ += 1;
  if (delta < 0 && pos_ > 1) pos_ -= 1;
  if (pos_ != before) RedrawText(engine);
}

void LogWindowScreen::RedrawText(Engine& engine) {
  const BacklogLayout& layout = engine.config.backlog;
  std::vector<LogRow> rows = VisibleLogRows(lines_, rows_, pos_);
  // rowVoices_ is cleared before the loaded check, so an unloaded text area leaves no voice icons
  // from earlier rows.
  for (int i = 0; i < kLogMaxRows; ++i) rowVoices_[i].clear();
  if (!textArea_.Loaded()) return;
  engine.platform->renderer().FillSoftImage(textArea_.image, 0, 0, 0, 0);
  const auto colour = static_cast<uint32_t>(SVar(engine, svar::kTextColour0 + 4));
  for (int i = 0; i < rows_; ++i) {
    const LogRow& row = rows[static_cast<size_t>(i)];
    rowVoices_[i] = row.voice;
    if (!row.text.empty()) {
      DrawStringColour(engine, row.text, 0, i * layout.linePitch, textArea_.image, CharPitch(engine), colour);
    }
  }
  RemakeGraphic(engine, textArea_);
}

void LogWindowScreen::DragTo(Engine& engine, int mouseY) {
  const BacklogLayout& layout = engine.config.backlog;
  const int travel = std::max(layout.thumbTravelLength, 1);
  // y is the thumb's centre offset into its travel, held to 0..thumbTravelLength.
  const int y = std::clamp(mouseY - layout.bar.y - layout.thumbTravelStart - PartOf(engine, kThumb).height / 2, 0,
                           layout.thumbTravelLength);
  // The top of the travel maps to the oldest position and the bottom to 1. Example: 100 lines, 10
  // rows, travel 200 and y 100 give 91 * 100 / 200 + 1 = 46.
  const int pos = std::max((LineCount() - rows_ + 1) * (layout.thumbTravelLength - y) / travel + 1, 1);
  if (pos != pos_) {
    pos_ = pos;
    RedrawText(engine);
  }
}

bool LogWindowScreen::Hover(Engine& engine) {
  const BacklogLayout& layout = engine.config.backlog;
  const int mx = engine.state.mouseX, my = engine.state.mouseY;
  // While dragging, every mouse move drives the thumb, and hover_ stays as it was when the drag
  // began.
  if (dragging_) {
    DragTo(engine, my);
    return true;
  }
  hover_ = kLogHoverNone;
  const WindowPicture& bar = PartOf(engine, kBar);
  if (Inside(mx, layout.bar.x, bar.width)) {
    if (Inside(my, layout.bar.y + layout.upButtonY, PartOf(engine, kUp1).height)) {
      hover_ = kLogHoverUp;
    } else if (Inside(my, layout.bar.y + layout.downButtonY, PartOf(engine, kDown1).height)) {
      hover_ = kLogHoverDown;
    } else if (Inside(my, layout.bar.y + layout.thumbTravelStart,
                      layout.thumbTravelLength + PartOf(engine, kThumb).height - layout.thumbTravelStart)) {
      hover_ = kLogHoverBar;
    }
  }
  // Voice icons are only tested when the mouse is not on the bar. Each has a 300-pixel-wide area
  // on its row.
  for (int i = 0; i < rows_ && hover_ == kLogHoverNone; ++i) {
    if (rowVoices_[i].empty()) continue;
    if (Inside(mx, layout.voiceIconX, 300) && Inside(my, layout.textPosition.y + layout.linePitch * i, layout.linePitch)) {
      hover_ = kLogHoverVoice + i;
    }
  }
  return true;
}

// The voice marks of the rows shown. The arrows are not items: they scroll while the button is
// held, and the keys scroll already (Up, Down, Page Up, Page Down).
void LogWindowScreen::FocusItems(Engine& engine, FocusList& list) {
  const BacklogLayout& layout = engine.config.backlog;
  for (int i = 0; i < rows_; ++i) {
    if (rowVoices_[i].empty()) continue;
    const int y = layout.textPosition.y + layout.linePitch * i;
    list.Add(layout.voiceIconX, y, layout.voiceIconX + 300, y + layout.linePitch, "voice");
  }
}

bool LogWindowScreen::Press(Engine& engine, int buttons) {
  if ((buttons & platform::kMouseRight) != 0) {
    Close(engine);
    return true;
  }
  if ((buttons & platform::kMouseLeft) == 0) return true;
  if (hover_ >= kLogHoverVoice) {
    PlayVoice(engine, rowVoices_[hover_ - kLogHoverVoice]);
  } else if (hover_ == kLogHoverBar && LineCount() > rows_) {
    dragging_ = true;
    DragTo(engine, engine.state.mouseY);
  }
  return true;
}

bool LogWindowScreen::Release(Engine& /*engine*/, int /*buttons*/) {
  // Any button's release ends a drag.
  dragging_ = false;
  return true;
}

void LogWindowScreen::Frame(Engine& engine) {
  // Holding the left button on an arrow scrolls one line a frame. The arrows are ignored during a
  // thumb drag.
  if ((engine.state.mouseButtons & platform::kMouseLeft) == 0 || dragging_) return;
  if (hover_ == kLogHoverUp) Scroll(engine, 1);
  if (hover_ == kLogHoverDown) Scroll(engine, -1);
}

bool LogWindowScreen::Wheel(Engine& engine, int notches) {
  Scroll(engine, notches);
  return true;
}

bool LogWindowScreen::Key(Engine& engine, int key) {
  if (key != platform::kKeyPageUp && key != platform::kKeyPageDown) return false;
  const int direction = key == platform::kKeyPageUp ? 1 : -1;
  // Page Up and Page Down move one row fewer than the window holds, at least 1, so one line stays
  // in view. Each step goes through Scroll, so the limits still hold. Other keys return false and
  // are left for others.
  for (int i = 0; i < std::max(rows_ - 1, 1); ++i) Scroll(engine, direction);
  return true;
}

void LogWindowScreen::Draw(Engine& engine) {
  const BacklogLayout& layout = engine.config.backlog;
  platform::Renderer& renderer = engine.platform->renderer();
  const int ox = engine.state.letterboxX, oy = engine.state.letterboxY;
  auto draw = [&](const WindowPicture& picture, int x, int y) {
    if (picture.graphic >= 0) renderer.DrawGraphic(picture.graphic, ox + x, oy + y, true);
  };
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  draw(base_, 0, 0);
  draw(PartOf(engine, kBar), layout.bar.x, layout.bar.y);
  const int bx = layout.bar.x + layout.buttonX;
  draw(PartOf(engine, hover_ == kLogHoverUp ? kUp2 : kUp1), bx, layout.bar.y + layout.upButtonY);
  draw(PartOf(engine, hover_ == kLogHoverDown ? kDown2 : kDown1), bx, layout.bar.y + layout.downButtonY);
  int thumb = 0;
  if (LineCount() > rows_) {
    const int first = FirstShownLine(LineCount(), rows_, pos_);
    // Example: 100 lines and 10 rows at pos 1 give first 90, so thumb = 90 * travel / 90, which
    // puts the thumb at the bottom. At the oldest position first is 0, which puts it at the top.
    thumb = first * (layout.thumbTravelLength - layout.thumbTravelStart) / (LineCount() - rows_);
  }
  draw(PartOf(engine, kThumb), layout.bar.x + layout.thumbX, layout.bar.y + layout.thumbTravelStart + thumb);
  draw(textArea_, layout.textPosition.x, layout.textPosition.y);
  for (int i = 0; i < rows_; ++i) {
    if (rowVoices_[i].empty()) continue;
    draw(PartOf(engine, hover_ == kLogHoverVoice + i ? kVoice2 : kVoice1), layout.voiceIconX,
         layout.textPosition.y + layout.linePitch * i);
  }
}

void LogWindowScreen::RebuildGraphics(Engine& engine) {
  RemakeGraphic(engine, base_);
  // RedrawText remakes the text area's graphic after redrawing its image.
  RedrawText(engine);
}

}  // namespace tova
