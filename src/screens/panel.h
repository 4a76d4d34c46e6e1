// The confirmation panel: a modal question or notice above every screen (dialogActive = its
// kind). Built so far: the kinds the save and load screen asks (overwrite, delete, load,
// overwrite with a copy, the "no saves on this page" notice) and the "saved" notice of a quick
// save. The system menu's kinds (name entry, quit, title, end of recollection) are not built.
#pragma once
#include <string>

#include "app/screen.h"
#include "text/window_state.h"

namespace tova {

// The question or notice of a kind as the panel shows it (Shift-JIS): the "_sys_mes" text of its
// key when the game has one, else the default.
std::string PanelText(int kind);

class ConfirmPanel : public Screen {
 public:
  const char* Name() const override { return "confirmation panel"; }
  void Open(Engine& engine, int kind) override;
  void Close(Engine& engine) override;
  bool Showing(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  int hovered() const { return hovered_; }  // 1 YES, 2 NO or OK, 0 none
  // Button rectangles (x, y of the top-left; size of "sys_panel_y1").
  int yesX() const { return yesX_; }
  int yesY() const { return yesY_; }
  int noX() const { return noX_; }
  int noY() const { return noY_; }

 private:
  bool HasYes() const;
  bool HasNo() const;
  void Release(Engine& engine);

  int kind_ = 0;
  int hovered_ = 0;
  int fadeFrame_ = 0;
  int x_ = 0, y_ = 0;
  int yesX_ = 0, yesY_ = 0, noX_ = 0, noY_ = 0;
  int buttonW_ = 0, buttonH_ = 0;
  WindowPicture back_, panel_, yes_[2], no_[2], ok_[2];
};

}  // namespace tova
