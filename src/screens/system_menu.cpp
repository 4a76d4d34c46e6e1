/*
 * Builds, routes input for and draws the engine's system menu in two forms: a pop-up of items
 * under the mouse and a bar across the top of the screen. Open fixes the item count, the enabled
 * items and the menu's rectangle, then renders every item text once into two pictures. Draw paints
 * the grey back and the hover box, then those pictures, cutting the hovered item out of the white
 * copy. Hover tracks the hovered item and opens or closes the bar, and Press closes the menu and
 * acts on a left-clicked item. kind_ doubles as the open flag, with kMenuNone meaning closed.
 */
#include "screens/system_menu.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/menu_items.h"
#include "platform/sjis.h"
#include "script/system_vars.h"
#include "text/small_font.h"
#include "text/sys_command.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

using platform::kMouseLeft;
using platform::kMouseRight;

// Item words (UTF-8), index 1..6 at 0..5.
constexpr const char* kPopUpWords[kMenuItems] = {"窓消", "スキップ", "オート", "ログ", "Ｑセーブ", "Ｑロード"};
constexpr const char* kBarWords[kMenuItems] = {"ゲーム終了", "タイトルヘ", "セーブ", "ロード", "設定", "ウィンドウ"};
// Shown instead of the bar's second word while the play-context variable is 2; Act then opens a
// different panel for that item.
constexpr const char* kEndViewing = "鑑賞終了";

constexpr platform::Rgb kGrey{192, 192, 192};
constexpr platform::Rgb kBlack{0, 0, 0};
constexpr platform::Rgb kPopUpHighlight{48, 48, 255};
constexpr platform::Rgb kBarHighlight{48, 48, 192};
constexpr uint32_t kTextBlack = 0xFF000000u;
constexpr uint32_t kTextGrey = 0xFF808080u;
constexpr uint32_t kTextWhite = 0xFFFFFFFFu;
// Opacity of the grey back only; Draw resets the blend to 255 for the border and everything after
// it.
constexpr int kBackOpacity = 192;

// Returns the Shift-JIS bytes the small font draws. item is 1-based, so callers must keep it in
// 1..6, and a word that fails to convert comes back empty and draws nothing.
std::string Word(const Engine& engine, int kind, int item) {
  const char* word = kind == kMenuPopUp ? kPopUpWords[item - 1] : kBarWords[item - 1];
  if (kind == kMenuBar && item == 2 && SVar(engine, svar::kPlayContext) == 2) word = kEndViewing;
  return platform::Utf8ToSjis(word).value_or("");
}

// Where item (1-based) of a menu shows its text, relative to the menu's top-left.
struct LabelPos {
  int x, y;
};
// For example, pop-up item 3 sits at (8, 44) and bar item 3 at (256, 4); Draw's cut-outs rely on
// these same offsets.
LabelPos LabelAt(int kind, int item) {
  if (kind == kMenuPopUp) return {8, kPopUpItemHeight * (item - 1) + 4};
  return {kBarItemWidth * (item - 1) + 16, 4};
}

// A movie that cannot be skipped blocks both opening the menu and any press.
bool MoviePlaying(const Engine& engine) { return engine.state.presentationLock == PresentationLock::kUnskippable; }

}  // namespace

// Any value other than 1 to 4, including 0, falls through to opening the pop-up.
void RightClickAction(Engine& engine) {
  switch (GVar(engine, gvar::kRightClickAction)) {
    case 1: SysCommand(engine, kCommandHideWindow); break;
    case 2: SysCommand(engine, kCommandSkip); break;
    case 3: SysCommand(engine, kCommandConfig); break;
    case 4: SysCommand(engine, kCommandPanic); break;
    default: OpenOverlay(engine, kOverlaySystemMenu, kMenuPopUp); break;
  }
}

void SystemMenu::Open(Engine& engine, int kind) {
  // Other kinds are ignored, so kMenuNone can never be opened.
  if (kind != kMenuPopUp && kind != kMenuBar) return;
  const EngineState& state = engine.state;
  if (state.dialogActive != 0 || MoviePlaying(engine)) return;
  // Closing first releases the previous labels before the new size is set.
  if (kind_ != kMenuNone) Close(engine);
  kind_ = kind;
  hovered_ = 0;
  // Without a quick-save page, the pop-up stops after four items and leaves out the last two.
  count_ = kind == kMenuPopUp && engine.config.saveScreen.quickSavePage == 0 ? 4 : kMenuItems;
  enabled_.fill(true);
  // The save control level takes away the saves and loads, then the configuration.
  const int level = SVar(engine, svar::kSaveControl);
  if (kind == kMenuPopUp) {
    if (level >= 1) enabled_[5] = false;
    if (level >= 2) enabled_[6] = false;
    // This overrides the fill above: the second pop-up item is enabled only when the current line
    // has been read or the skip-kind setting is 2 or more.
    enabled_[2] = SVar(engine, svar::kLineRead) != 0 || GVar(engine, gvar::kSkipKind) >= 2;
    width_ = kPopUpWidth;
    height_ = kPopUpItemHeight * count_ + 2;
    // At the mouse, moved left or up to stay on the game screen.
    x_ = std::max(0, std::min(state.mouseX, state.screenWidth - width_));
    y_ = std::max(0, std::min(state.mouseY, state.screenHeight - height_));
  } else {
    if (level >= 1) enabled_[3] = false;
    if (level >= 2) enabled_[4] = false;
    if (level >= 3) enabled_[5] = false;
    width_ = state.screenWidth;
    height_ = kBarHeight;
    x_ = 0;
    y_ = 0;
  }
  // Labels must be drawn after enabled_ is set, because a disabled item's text is grey.
  MakeLabels(engine);
  // Takes the hover at once so the item under the mouse lights on the first frame.
  hovered_ = ItemAt(engine);
}

void SystemMenu::Close(Engine& engine) {
  if (kind_ == kMenuNone) return;
  ReleaseLabels(engine);
  kind_ = kMenuNone;
  hovered_ = 0;
}

// The texts are drawn once per opening into two transparent pictures the size of the menu.
void SystemMenu::MakeLabels(Engine& engine) {
  // Releasing first means a re-opening does not keep the last opening's pictures.
  ReleaseLabels(engine);
  labels_ = MakeFilledPicture(engine, width_, height_, 0, 0, 0, 0);
  highlighted_ = MakeFilledPicture(engine, width_, height_, 0, 0, 0, 0);
  platform::Renderer& renderer = engine.platform->renderer();
  for (WindowPicture* picture : {&labels_, &highlighted_}) {
    uint8_t* pixels = renderer.SoftImagePixels(picture->image);
    // Without software pixels, that picture is neither drawn on nor remade and keeps its
    // transparent fill.
    if (pixels == nullptr) continue;
    const BgraView view{pixels, picture->width, picture->height, renderer.SoftImagePitch(picture->image)};
    for (int item = 1; item <= count_; ++item) {
      const LabelPos at = LabelAt(kind_, item);
      const uint32_t colour = picture == &highlighted_ ? kTextWhite : enabled_[item] ? kTextBlack : kTextGrey;
      DrawSmallText(engine.startup.smallFont, Word(engine, kind_, item), at.x, at.y, view, colour, width_);
    }
    // Turns the drawn image into a renderer graphic; Draw shows only pictures whose graphic is not
    // negative.
    RemakeGraphic(engine, *picture);
  }
}

void SystemMenu::ReleaseLabels(Engine& engine) {
  ReleaseWindowPicture(engine, labels_);
  ReleaseWindowPicture(engine, highlighted_);
}

int SystemMenu::ItemAt(const Engine& engine) const {
  const int mx = engine.state.mouseX - x_;
  const int my = engine.state.mouseY - y_;
  int item = 0;
  if (kind_ == kMenuPopUp) {
    // For example, my 45 gives 45 / 20 + 1, which is item 3.
    if (mx >= 0 && mx < width_ && my >= 0 && my < height_) item = my / kPopUpItemHeight + 1;
  } else if (kind_ == kMenuBar) {
    // The bar answers only between x 16 and 735, so a point left of the first word hits nothing.
    if (mx >= 16 && mx <= 735 && my >= 0 && my < kBarHeight) item = mx / kBarItemWidth + 1;
  }
  // Past the item count or on a disabled item the answer is 0, so disabled items never light and
  // never act.
  return item >= 1 && item <= count_ && enabled_[item] ? item : 0;
}

bool SystemMenu::Hover(Engine& engine) {
  const EngineState& state = engine.state;
  const bool atTop = state.mouseY >= 0 && state.mouseY < kBarHeight && state.mouseX >= 0 &&
                     state.mouseX < state.screenWidth;
  // The bar follows the mouse only while screenState is non-zero and no dialog is up; a pop-up is
  // never closed here.
  if (state.screenState != 0 && state.dialogActive == 0) {
    if (kind_ == kMenuNone && atTop) Open(engine, kMenuBar);
    if (kind_ == kMenuBar && !atTop) Close(engine);
  }
  // Returns false so the hover also reaches the screens below.
  if (kind_ != kMenuNone) hovered_ = ItemAt(engine);
  return false;
}

// The enabled items, each by its word.
void SystemMenu::FocusItems(Engine& engine, FocusList& list) {
  for (int item = 1; item <= count_; ++item) {
    if (!enabled_[item]) continue;
    if (kind_ == kMenuPopUp) {
      const int top = y_ + kPopUpItemHeight * (item - 1);
      list.Add(x_, top, x_ + width_, top + kPopUpItemHeight, Word(engine, kind_, item));
    } else if (kind_ == kMenuBar) {
      // Bar items are clipped to x 16 through 736, the same range ItemAt answers to.
      const int left = std::max(16, kBarItemWidth * (item - 1));
      list.Add(left, 0, std::min(736, kBarItemWidth * item), kBarHeight, Word(engine, kind_, item));
    }
  }
}

bool SystemMenu::Press(Engine& engine, int buttons) {
  EngineState& state = engine.state;
  if (state.dialogActive != 0 || MoviePlaying(engine)) return false;
  if (kind_ != kMenuNone) {
    // Any click closes the menu; only a left click acts.
    const int item = ItemAt(engine);
    const int kind = kind_;
    Close(engine);
    if ((buttons & kMouseLeft) != 0 && item != 0) {
      // Act tells pop-up commands from bar actions by kind_, so the kind is restored just for the
      // call and cleared again afterwards; the labels stay released.
      kind_ = kind;
      Act(engine, item);
      kind_ = kMenuNone;
    }
    // The press is consumed even when it hit no item or was not a left click.
    return true;
  }
  // With no menu open, the only press taken is a right click during play (non-zero play context)
  // with no system screen showing.
  if ((buttons & kMouseRight) == 0 || SVar(engine, svar::kPlayContext) == 0 || state.systemScreen != kScreenNone) {
    return false;
  }
  RightClickAction(engine);
  return true;
}

void SystemMenu::Act(Engine& engine, int item) {
  if (kind_ == kMenuPopUp) {
    constexpr int kCommands[kMenuItems] = {kCommandHideWindow, kCommandSkip,      kCommandAuto,
                                           kCommandBacklog,    kCommandQuickSave, kCommandQuickLoad};
    SysCommand(engine, kCommands[item - 1]);
    return;
  }
  switch (item) {
    case 1: OpenOverlay(engine, kOverlayPanel, kPanelExit); break;
    case 2:
      // In play context 2, the second bar item ends the recollection instead of going to the
      // title.
      OpenOverlay(engine, kOverlayPanel, SVar(engine, svar::kPlayContext) == 2 ? kPanelEndRecollection : kPanelTitle);
      break;
    case 3: OpenSystemScreen(engine, kScreenSaveLoad, kOpenSave); break;
    case 4: OpenSystemScreen(engine, kScreenSaveLoad, kOpenLoad); break;
    case 5: OpenSystemScreen(engine, kScreenConfig); break;
    case 6: engine.inputCalls.setScreenMode(engine, 0); break;
    default: break;
  }
}

void SystemMenu::Draw(Engine& engine) {
  if (kind_ == kMenuNone) return;
  platform::Renderer& renderer = engine.platform->renderer();
  // The back is a translucent grey fill, and the border is drawn opaque over the same rectangle.
  renderer.SetBlendMode(platform::BlendMode::Alpha, kBackOpacity);
  renderer.DrawBox(x_, y_, x_ + width_, y_ + height_, kGrey, true);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  renderer.DrawBox(x_, y_, x_ + width_, y_ + height_, kBlack, false);
  // A hovered_ of 0 is raised to 1 so LabelAt always gets a valid item; the result is used only
  // while an item is hovered.
  const LabelPos at = LabelAt(kind_, std::max(hovered_, 1));
  if (hovered_ != 0) {
    if (kind_ == kMenuPopUp) {
      const int top = y_ + kPopUpItemHeight * (hovered_ - 1);
      renderer.DrawBox(x_ + 1, top + 1, x_ + 79, top + 21, kPopUpHighlight, true);
    } else {
      const int left = x_ + kBarItemWidth * (hovered_ - 1);
      renderer.DrawBox(left, y_, left + kBarItemWidth, y_ + kBarHeight, kBarHighlight, true);
    }
  }
  if (labels_.graphic >= 0) renderer.DrawGraphic(labels_.graphic, x_, y_, true);
  if (hovered_ != 0 && highlighted_.graphic >= 0) {
    // The highlighted item's text again, in white.
    const int cutX = kind_ == kMenuPopUp ? 0 : at.x - 16;
    const int cutY = kind_ == kMenuPopUp ? at.y - 4 : 0;
    const int cutW = kind_ == kMenuPopUp ? width_ : kBarItemWidth;
    const int cutH = kind_ == kMenuPopUp ? kPopUpItemHeight : kBarHeight;
    // Drawn after the normal labels so the white text covers the black text in the same place.
    renderer.DrawGraphicRect(highlighted_.graphic, cutX, cutY, cutW, cutH, x_ + cutX, y_ + cutY, true);
  }
}

// Recreates both renderer graphics from the images already drawn, without drawing the texts again.
void SystemMenu::RebuildGraphics(Engine& engine) {
  RemakeGraphic(engine, labels_);
  RemakeGraphic(engine, highlighted_);
}

}  // namespace tova
