#include "screens/panel.h"

#include "app/engine.h"
#include "platform/sjis.h"
#include "screens/save_screen.h"
#include "text/small_font.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr int kSavedFadeFrames = 32;

// Default texts of the kinds (UTF-8); "_sys_mes" keys beside them.
struct PanelMessage {
  int kind;
  const char* key;
  const char* text;
};
constexpr PanelMessage kMessages[] = {
    {kPanelExit, "CONFIRM_EXIT", "ゲームを終了しますか？"},
    {kPanelTitle, "CONFIRM_TITLE", "タイトルへ戻りますか？"},
    {kPanelOverwriteSave, "CONFIRM_OVERSAVE", "上書きしますか？"},
    {kPanelDelete, "CONFIRM_DELETE", "削除しますか？"},
    {kPanelSaved, "CONFIRM_SAVED", "セーブしました"},
    {kPanelLoad, "CONFIRM_LOAD", "ロードしますか？"},
    {kPanelEndRecollection, "CONFIRM_KAISO", "回想を終了しますか？"},
    {kPanelOverwriteCopy, "CONFIRM_OVERCOPY", "上書きコピーしますか？"},
    {kPanelCantSave, "CONFIRM_CANTSAVE", "通常セーブ不可ページです"},
};

bool Built(int kind) {
  return kind == kPanelOverwriteSave || kind == kPanelDelete || kind == kPanelSaved || kind == kPanelLoad ||
         kind == kPanelOverwriteCopy || kind == kPanelCantSave;
}

bool Inside(int x, int y, int w, int h, int px, int py) { return px >= x && px < x + w && py >= y && py < y + h; }

}  // namespace

std::string PanelText(int kind) {
  for (const PanelMessage& message : kMessages) {
    if (message.kind == kind) return platform::Utf8ToSjis(message.text).value_or("");
  }
  return {};
}

bool ConfirmPanel::HasYes() const { return kind_ != kPanelSaved && kind_ != kPanelCantSave; }
bool ConfirmPanel::HasNo() const { return kind_ != kPanelSaved; }

void ConfirmPanel::Open(Engine& engine, int kind) {
  if (engine.state.dialogActive != 0) return;
  if (!Built(kind)) {
    ReportScreenMissing(engine, "confirmation panel of this kind");
    return;
  }
  engine.inputCalls.playSystemSound(engine, 5);
  engine.state.autoMode = 0;
  engine.state.skipMode = 0;
  kind_ = kind;
  hovered_ = 0;
  fadeFrame_ = 0;
  back_ = LoadWindowPicture(engine, "sys_panel_back");
  panel_ = LoadWindowPicture(engine, "sys_panel");
  yes_[0] = LoadWindowPicture(engine, "sys_panel_y1");
  yes_[1] = LoadWindowPicture(engine, "sys_panel_y2");
  no_[0] = LoadWindowPicture(engine, "sys_panel_n1");
  no_[1] = LoadWindowPicture(engine, "sys_panel_n2");
  ok_[0] = LoadWindowPicture(engine, "sys_panel_o1");
  ok_[1] = LoadWindowPicture(engine, "sys_panel_o2");
  const int pw = panel_.width;
  const int ph = panel_.height;
  x_ = (engine.state.screenWidth - pw) / 2;
  y_ = (engine.state.screenHeight - ph) / 2;
  buttonW_ = yes_[0].width;
  buttonH_ = yes_[0].height;
  const int* offsets = engine.config.panelLayout;
  yesX_ = x_ + pw / 4 + offsets[0] - buttonW_ / 2;
  yesY_ = y_ + ph - buttonH_ + offsets[1] - 16;
  noX_ = x_ + 3 * pw / 4 + offsets[2] - buttonW_ / 2;
  noY_ = y_ + ph - buttonH_ + offsets[3] - 16;
  // The question, centred line by line on the panel picture.
  platform::Renderer& renderer = engine.platform->renderer();
  if (uint8_t* pixels = renderer.SoftImagePixels(panel_.image)) {
    const BgraView view{pixels, pw, ph, renderer.SoftImagePitch(panel_.image)};
    const std::string text = PanelText(kind);
    const int top = offsets[6] != 0 ? offsets[6] : ph / 4;
    const int size = 16;
    const int tx = (pw - static_cast<int>(text.size()) * size / 2) / 2;
    DrawSmallText(engine.startup.smallFont, text, tx, top, view, 0xFFFFFFFFu, pw);
    RemakeGraphic(engine, panel_);
  }
  engine.state.dialogActive = kind;
}

void ConfirmPanel::Release(Engine& engine) {
  for (WindowPicture* picture : {&back_, &panel_, &yes_[0], &yes_[1], &no_[0], &no_[1], &ok_[0], &ok_[1]}) {
    ReleaseWindowPicture(engine, *picture);
  }
}

void ConfirmPanel::Close(Engine& engine) {
  if (engine.state.dialogActive == 0) return;
  Release(engine);
  engine.state.dialogActive = 0;
  kind_ = 0;
}

bool ConfirmPanel::Showing(Engine& engine) { return engine.state.dialogActive != 0 && kind_ != 0; }

bool ConfirmPanel::Hover(Engine& engine) {
  const int x = engine.state.mouseX;
  const int y = engine.state.mouseY;
  hovered_ = 0;
  if (HasYes() && Inside(yesX_, yesY_, buttonW_, buttonH_, x, y)) hovered_ = 1;
  if (HasNo() && Inside(noX_, noY_, buttonW_, buttonH_, x, y)) hovered_ = 2;
  return true;
}

bool ConfirmPanel::Press(Engine& engine, int buttons) {
  Hover(engine);
  if ((buttons & 2) != 0) {
    Close(engine);
    return true;
  }
  if ((buttons & 1) == 0 || hovered_ == 0) return true;
  const int kind = kind_;
  Close(engine);
  if (hovered_ == 1) {
    Screen* screen = SystemScreenOf(engine, kScreenSaveLoad);
    if (screen != nullptr && engine.state.systemScreen == kScreenSaveLoad) {
      static_cast<SaveLoadScreen*>(screen)->Answer(engine, kind);
    }
  }
  return true;
}

void ConfirmPanel::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  int alpha = 255;
  if (kind_ == kPanelSaved) {
    // The "saved" notice fades in, stays and fades out, then closes itself.
    const int n = ++fadeFrame_;
    alpha = n <= 7 ? 32 * n : n <= 23 ? 255 : 1023 - 32 * n;
    if (n >= kSavedFadeFrames) {
      Close(engine);
      return;
    }
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, alpha);
  if (back_.graphic >= 0) renderer.DrawGraphic(back_.graphic, 0, 0, true);
  if (panel_.graphic >= 0) renderer.DrawGraphic(panel_.graphic, x_, y_, true);
  if (HasYes() && yes_[0].graphic >= 0) {
    renderer.DrawGraphic(yes_[hovered_ == 1 && yes_[1].graphic >= 0 ? 1 : 0].graphic, yesX_, yesY_, true);
  }
  const WindowPicture* second = kind_ == kPanelCantSave ? ok_ : no_;
  if (HasNo() && second[0].graphic >= 0) {
    renderer.DrawGraphic(second[hovered_ == 2 && second[1].graphic >= 0 ? 1 : 0].graphic, noX_, noY_, true);
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
}

void ConfirmPanel::RebuildGraphics(Engine& engine) {
  for (WindowPicture* picture : {&back_, &panel_, &yes_[0], &yes_[1], &no_[0], &no_[1], &ok_[0], &ok_[1]}) {
    RemakeGraphic(engine, *picture);
  }
}

}  // namespace tova
