/*
 * Lays out and runs the font chooser panel. LayoutChooser sizes and centres the panel from the
 * font count, and ChooserHitAt turns a screen point into a top-row action or a font index.
 * FontChooser keeps the open flag, page, hovered hit and chosen face between calls. Open records
 * the bold and size settings and the message font size so that Close can put them back. Press
 * changes those settings at once, but the face only takes effect on Apply, which rebuilds the
 * message font and keeps it for the next start. Draw repaints the label picture only when the
 * visible state has changed.
 */
#include "screens/font_chooser.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/load_settings.h"
#include "platform/sjis.h"
#include "script/variable_access.h"
#include "text/font_set_choice.h"
#include "text/small_font.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

using namespace chooser;
using platform::kMouseLeft;
using platform::kMouseRight;

constexpr platform::Rgb kPanelGrey{64, 64, 64};
constexpr platform::Rgb kOutline{255, 255, 255};
constexpr int kPanelOpacity = 244;
// Packed 32-bit colours handed to DrawSmallText; the labels picture is cleared to all zero, so
// only the text pixels show.
constexpr uint32_t kTextGrey = 0xFFD0D0D0u;
constexpr uint32_t kTextGreen = 0xFF00FF00u;
constexpr uint32_t kTextYellow = 0xFFFFFF00u;
constexpr int kTextInset = 4;   // left of each name in its column
constexpr int kButtonTextY = 8;
constexpr int kNameTextY = 2;   // inside its row

// The top row: where each button's word is drawn and the end of its hit area (panel pixels).
struct TopButton {
  ChooserAction action;
  const char* word;
  int textX;
  int hitEnd;  // exclusive; the area starts where the previous one ends
};
// The hit areas run on without gaps from panel x 0: bold 0..54, normal 54..84, large 84..114,
// small 114..154, apply 154..200, previous 200..244, next 244..284. Nothing in the top row answers
// right of 284. textX is only where the word is drawn, so previous's area starts at 200 although
// its word sits at 204.
constexpr TopButton kTopRowButtons[] = {
    {ChooserAction::Bold, "太字", 4, 54},          {ChooserAction::NormalSize, "普", 54, 84},
    {ChooserAction::LargeSize, "大", 84, 114},      {ChooserAction::SmallSize, "小", 114, 154},
    {ChooserAction::Apply, "適用", 154, 200},       {ChooserAction::PreviousPage, "←", 204, 244},
    {ChooserAction::NextPage, "→", 244, 284},
};

// Three places use this to hide the page buttons when every font fits on one page: the hit test,
// the focus list and the label drawing.
bool IsPageButton(ChooserAction action) {
  return action == ChooserAction::PreviousPage || action == ChooserAction::NextPage;
}

// Indices into this list are what ChooserHit::font, Shown::hovered and Shown::chosen hold.
const std::vector<std::string>& Fonts(const Engine& engine) { return engine.startup.fontList; }

}  // namespace

ChooserLayout LayoutChooser(int fontCount, int screenWidth, int screenHeight) {
  ChooserLayout layout;
  // Example: 20 fonts give 20 / 16 + 1 = 2 columns and 16 rows, so the panel is 400 by 16 * 20 +
  // 32 = 352. With no fonts there is one column and no rows, leaving only the 32-pixel button row.
  layout.columns = fontCount <= kColumnRows ? 1 : std::min(fontCount / kColumnRows + 1, kMaxColumns);
  layout.rows = std::clamp(fontCount, 0, kColumnRows);
  layout.width = kColumnWidth * layout.columns;
  layout.height = kRowHeight * layout.rows + kTopRow;
  layout.x = (screenWidth - layout.width) / 2;
  layout.y = (screenHeight - layout.height) / 2;
  return layout;
}

// Returns None for the gaps: past the last top-row button, the page buttons while hidden, and the
// empty slots after the last font on the last page.
ChooserHit ChooserHitAt(const ChooserLayout& layout, int fontCount, int page, int x, int y) {
  if (!layout.Contains(x, y)) return {ChooserAction::Outside, -1};
  const int px = x - layout.x, py = y - layout.y;
  if (py < kTopRow) {
    int start = 0;
    for (const TopButton& button : kTopRowButtons) {
      if (px >= start && px < button.hitEnd) {
        // The page buttons are there only when the list runs past one page.
        if (IsPageButton(button.action) && fontCount <= kPageSize) return {};
        return {button.action, -1};
      }
      start = button.hitEnd;
    }
    return {};
  }
  // Names run down each column first. For example px 250 and py 92 give row (92 - 32) / 20 = 3 in
  // column 250 / 200 = 1, so number = 3 + 16 + 1 = 20, which is font index page * 48 + 19.
  const int number = (py - kTopRow) / kRowHeight + kColumnRows * (px / kColumnWidth) + 1;
  const int font = page * kPageSize + number - 1;
  if (number > kPageSize || font >= fontCount) return {};
  return {ChooserAction::Name, font};
}

int ChooserFontSize(int baseSize, int sizeSetting) {
  // AdjustedFontSize's result is held to kMinFontSize..kMaxFontSize, so no size button can take
  // the font outside that range.
  return std::clamp(AdjustedFontSize(baseSize, sizeSetting), kMinFontSize, kMaxFontSize);
}

namespace {

// The face and size setting that the next start begins with: "FONT_NAME" ("" = the game's own
// choice) and "FONT_ADJ" (the size setting). Bold is kept with the other options.
void KeepFontForNextStart(Engine& engine, const std::string& faceName, int sizeSetting) {
  // The registry is written only when the face or the size setting differs from what the
  // configuration already holds. Calling this repeatedly with the same values costs nothing.
  GameConfig& config = engine.config;
  if (config.fontName == faceName && config.fontAdjust == sizeSetting) return;
  config.fontName = faceName;
  config.fontAdjust = sizeSetting;
  WriteRegistryString(engine, "FONT_NAME", faceName);
  WriteRegistryInt(engine, "FONT_ADJ", sizeSetting);
}

}  // namespace

bool RestoreDefaultMessageFont(Engine& engine) {
  // The next start is reset to the game's own choice even when the font in use turns out to be the
  // standard one already.
  KeepFontForNextStart(engine, "", 0);
  const GameConfig& config = engine.config;
  const FontChoice standard = ChooseMessageFont(config.fontKind, config.preferUiFont, config.fontSize, 0, "",
                                                engine.startup.fontList);
  FontSpec& spec = engine.text.fontSpec;
  // Only the face and the two G settings are compared here. When they already match the standard
  // font, nothing is rebuilt and the caller is told that nothing changed.
  if (spec.faceName == standard.faceName && GVar(engine, gvar::kBold) == 0 && GVar(engine, gvar::kFontSize) == 0) {
    return false;
  }
  GVar(engine, gvar::kBold) = 0;
  GVar(engine, gvar::kFontSize) = 0;
  engine.config.messageFontSize = standard.size;
  spec.faceName = standard.faceName;
  spec.size = standard.size;
  spec.bold = false;
  engine.inputCalls.rebuildMessageFont(engine);
  return true;
}

// This reads engine.vars.g directly, since the engine is const here.
MessageFontState KeepMessageFont(const Engine& engine) {
  MessageFontState kept;
  const FontSpec& spec = engine.text.fontSpec;
  kept.faceName = spec.faceName;
  kept.size = spec.size;
  kept.bold = spec.bold;
  kept.boldSetting = engine.vars.g[gvar::kBold];
  kept.sizeSetting = engine.vars.g[gvar::kFontSize];
  kept.messageFontSize = engine.config.messageFontSize;
  kept.nextStartFace = engine.config.fontName;
  kept.nextStartAdjust = engine.config.fontAdjust;
  return kept;
}

void RestoreMessageFont(Engine& engine, const MessageFontState& kept) {
  // The settings and the next-start choice are put back unconditionally. Only the font itself is
  // gated by the comparison below, which saves a rebuild and a redraw when the face, size and bold
  // are unchanged.
  GVar(engine, gvar::kBold) = kept.boldSetting;
  GVar(engine, gvar::kFontSize) = kept.sizeSetting;
  engine.config.messageFontSize = kept.messageFontSize;
  KeepFontForNextStart(engine, kept.nextStartFace, kept.nextStartAdjust);
  FontSpec& spec = engine.text.fontSpec;
  if (spec.faceName == kept.faceName && spec.size == kept.size && spec.bold == kept.bold) return;
  spec.faceName = kept.faceName;
  spec.size = kept.size;
  spec.bold = kept.bold;
  engine.inputCalls.rebuildMessageFont(engine);
}

int FontChooser::FontCount(const Engine& engine) const { return static_cast<int>(Fonts(engine).size()); }

int FontChooser::PageCount(const Engine& engine) const {
  // This is a ceiling division with a floor of one page. For example, 100 fonts give (100 + 47) /
  // 48 = 3 pages, and 0 fonts give 1.
  return std::max(1, (FontCount(engine) + kPageSize - 1) / kPageSize);
}

void FontChooser::Open(Engine& engine) {
  // Opening an open chooser does nothing, so the settings recorded at the first opening are kept
  // for Close to restore.
  if (open_) return;
  open_ = true;
  const std::vector<std::string>& fonts = Fonts(engine);
  layout_ = LayoutChooser(static_cast<int>(fonts.size()), engine.state.screenWidth, engine.state.screenHeight);
  chosen_ = engine.text.fontSpec.faceName;
  // The page that shows the font in use.
  const auto at = std::find(fonts.begin(), fonts.end(), chosen_);
  // A face at list index 60 opens on page 60 / 48 = 1. A face missing from the list opens on page
  // 0.
  page_ = at == fonts.end() ? 0 : static_cast<int>(at - fonts.begin()) / kPageSize;
  boldAtOpening_ = GVar(engine, gvar::kBold);
  sizeAtOpening_ = GVar(engine, gvar::kFontSize);
  fontSizeAtOpening_ = engine.config.messageFontSize;
  labels_ = MakeFilledPicture(engine, layout_.width, layout_.height, 0, 0, 0, 0);
  // Resetting the snapshot makes its page -1, which no real page equals. This forces Draw to paint
  // the labels on the first frame.
  shown_ = Shown{};
  // Takes the hovered item from wherever the mouse already is, so the first frame can highlight it
  // without waiting for a move.
  Hover(engine);
}

void FontChooser::Close(Engine& engine, bool restore) {
  if (!open_) return;
  open_ = false;
  // Only bold, size and the message font size go back. The face in use is never changed before
  // Apply, and Apply closes with restore false.
  if (restore) {
    GVar(engine, gvar::kBold) = boldAtOpening_;
    GVar(engine, gvar::kFontSize) = sizeAtOpening_;
    engine.config.messageFontSize = fontSizeAtOpening_;
  }
  ReleaseWindowPicture(engine, labels_);
  // Clearing the hover makes hoveredFont report -1 while the chooser is closed.
  hover_ = {};
}

void FontChooser::Hover(Engine& engine) {
  if (!open_) return;
  hover_ = ChooserHitAt(layout_, FontCount(engine), page_, engine.state.mouseX, engine.state.mouseY);
}

void FontChooser::FocusItems(Engine& engine, FocusList& list) {
  if (!open_) return;
  const int fontCount = FontCount(engine);
  const int top = layout_.y, left = layout_.x;
  int start = 0;
  for (const TopButton& button : kTopRowButtons) {
    // Page buttons are listed only when there is more than one page's worth of fonts, matching the
    // rule ChooserHitAt uses.
    if (!IsPageButton(button.action) || fontCount > kPageSize) {
      // The focus areas reuse the same contiguous hit spans as the hit test. The word becomes
      // empty if it cannot be converted to Shift-JIS.
      list.Add(left + start, top, left + button.hitEnd, top + kTopRow, platform::Utf8ToSjis(button.word).value_or(""));
    }
    start = button.hitEnd;
  }
  const std::vector<std::string>& fonts = Fonts(engine);
  for (int number = 0; number < kPageSize; ++number) {
    const int font = page_ * kPageSize + number;
    if (font >= fontCount) break;
    // Same column-first order as ChooserHitAt, so slot 19 is column 1, row 3.
    const int x = left + kColumnWidth * (number / kColumnRows);
    const int y = top + kTopRow + kRowHeight * (number % kColumnRows);
    list.Add(x, y, x + kColumnWidth, y + kRowHeight, fonts[static_cast<size_t>(font)]);
  }
}

void FontChooser::Press(Engine& engine, int buttons) {
  if (!open_) return;
  // A right click anywhere closes the chooser and restores the settings, even over a button or
  // name.
  if ((buttons & kMouseRight) != 0) {
    Close(engine, true);
    return;
  }
  if ((buttons & kMouseLeft) == 0) return;
  // The hit is recomputed at press time, so the press acts on the mouse's current point rather
  // than the last hover.
  Hover(engine);
  const ChooserHit hit = hover_;
  switch (hit.action) {
    case ChooserAction::Outside: Close(engine, true); return;
    // Toggles the lowest bit, so a setting of 0 becomes 1 and 1 becomes 0.
    case ChooserAction::Bold: GVar(engine, gvar::kBold) ^= 1; break;
    case ChooserAction::NormalSize:
    case ChooserAction::LargeSize:
    case ChooserAction::SmallSize: {
      const int setting = hit.action == ChooserAction::NormalSize ? 0 : hit.action == ChooserAction::LargeSize ? 1 : 2;
      GVar(engine, gvar::kFontSize) = setting;
      // Size follows at once, so the bold and size settings are live before Apply. Close with
      // restore undoes both.
      engine.config.messageFontSize = ChooserFontSize(engine.config.fontSize, setting);
      break;
    }
    case ChooserAction::Apply: {
      FontSpec& spec = engine.text.fontSpec;
      spec.faceName = chosen_;
      // The size comes from the setting the size buttons last made, not from the size the chosen
      // face had.
      spec.size = engine.config.messageFontSize;
      spec.bold = GVar(engine, gvar::kBold) != 0;
      engine.inputCalls.rebuildMessageFont(engine);
      KeepFontForNextStart(engine, chosen_, GVar(engine, gvar::kFontSize));
      // Closes without restoring, so the bold and size settings just applied stay.
      Close(engine, false);
      return;
    }
    // Both page turns stop at the first and last page rather than wrapping.
    case ChooserAction::PreviousPage: page_ = std::max(0, page_ - 1); break;
    case ChooserAction::NextPage: page_ = std::min(PageCount(engine) - 1, page_ + 1); break;
    // Picking a name only marks it. The message font does not change until Apply.
    case ChooserAction::Name: chosen_ = Fonts(engine)[static_cast<size_t>(hit.font)]; break;
    case ChooserAction::None: break;
  }
  // A page turn puts other names under the mouse.
  Hover(engine);
}

FontChooser::Shown FontChooser::Wanted(const Engine& engine) const {
  Shown shown;
  shown.page = page_;
  shown.hovered = hoveredFont();
  const std::vector<std::string>& fonts = Fonts(engine);
  const auto at = std::find(fonts.begin(), fonts.end(), chosen_);
  // -1 when the chosen face is not in the list, so no name is drawn green.
  shown.chosen = at == fonts.end() ? -1 : static_cast<int>(at - fonts.begin());
  shown.bold = engine.vars.g[gvar::kBold];
  shown.size = engine.vars.g[gvar::kFontSize];
  // Only top-row buttons count as hovered buttons here. Names are tracked through hovered, and
  // None leaves the default.
  if (hover_.action != ChooserAction::Name && hover_.action != ChooserAction::Outside) shown.hoveredButton = hover_.action;
  return shown;
}

// The words of the panel, drawn once for each state the player can see: the names of the page in
// grey, the chosen one green and the one under the mouse yellow; the top row's bold and size
// buttons green while set, the button under the mouse yellow.
void FontChooser::DrawLabels(Engine& engine, const Shown& shown) {
  platform::Renderer& renderer = engine.platform->renderer();
  if (labels_.image < 0) return;
  // Cleared to all zero first so words from the previous state do not remain under the new ones.
  renderer.FillSoftImage(labels_.image, 0, 0, 0, 0);
  uint8_t* pixels = renderer.SoftImagePixels(labels_.image);
  if (pixels == nullptr) return;
  const BgraView view{pixels, labels_.width, labels_.height, renderer.SoftImagePitch(labels_.image)};
  const SmallFont& font = engine.startup.smallFont;
  const int fontCount = FontCount(engine);
  for (const TopButton& button : kTopRowButtons) {
    if (IsPageButton(button.action) && fontCount <= kPageSize) continue;
    const bool set = (button.action == ChooserAction::Bold && shown.bold != 0) ||
                     (button.action == ChooserAction::NormalSize && shown.size == 0) ||
                     (button.action == ChooserAction::LargeSize && shown.size == 1) ||
                     (button.action == ChooserAction::SmallSize && shown.size == 2);
    // Yellow for the hovered button takes precedence over green for a set button, which in turn
    // takes precedence over grey.
    const uint32_t colour = button.action == shown.hoveredButton ? kTextYellow : set ? kTextGreen : kTextGrey;
    DrawSmallText(font, platform::Utf8ToSjis(button.word).value_or(""), button.textX, kButtonTextY, view, colour,
                  labels_.width);
  }
  const std::vector<std::string>& fonts = Fonts(engine);
  const int first = shown.page * kPageSize;
  for (int n = 0; n < kPageSize && first + n < fontCount; ++n) {
    const int index = first + n;
    const int x = (n / kColumnRows) * kColumnWidth;
    const int y = kTopRow + (n % kColumnRows) * kRowHeight + kNameTextY;
    // Hovered yellow wins over chosen green, so a chosen name under the mouse shows yellow.
    const uint32_t colour = index == shown.hovered ? kTextYellow : index == shown.chosen ? kTextGreen : kTextGrey;
    // Each name stays within its column.
    const BgraView column{pixels + static_cast<size_t>(x) * 4, std::min(kColumnWidth, labels_.width - x), labels_.height,
                          view.pitch};
    // The column view starts x pixels, 4 bytes each, into the row. Its width is cut at the
    // picture's edge, and the text width is limited to 196, so a long name is clipped rather than
    // running into the next column.
    DrawSmallText(font, fonts[static_cast<size_t>(index)], kTextInset, y, column, colour, kColumnWidth - kTextInset);
  }
  // Uploads the redrawn pixels to the label picture's graphic, which Draw then shows.
  RemakeGraphic(engine, labels_);
}

void FontChooser::Draw(Engine& engine) {
  if (!open_) return;
  const Shown wanted = Wanted(engine);
  // Labels are redrawn only when page, hover, chosen face, bold or size differ from what was last
  // drawn.
  if (!(wanted == shown_)) {
    DrawLabels(engine, wanted);
    shown_ = wanted;
  }
  platform::Renderer& renderer = engine.platform->renderer();
  const ChooserLayout& l = layout_;
  renderer.SetBlendMode(platform::BlendMode::Alpha, kPanelOpacity);
  renderer.DrawBox(l.x, l.y, l.x + l.width, l.y + l.height, kPanelGrey, true);
  // The blend is set back to fully opaque before the outline and the labels, so only the grey
  // panel is translucent.
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  renderer.DrawBox(l.x, l.y, l.x + l.width, l.y + l.height, kOutline, false);
  if (labels_.graphic >= 0) renderer.DrawGraphic(labels_.graphic, l.x, l.y, true);
}

// Remakes the label graphic from its image, which holds the last labels drawn.
void FontChooser::RebuildGraphics(Engine& engine) { RemakeGraphic(engine, labels_); }

}  // namespace tova
