// The confirmation panel: a modal question or notice above every screen (dialogActive = its
// kind): quit, return to the title, end the recollection, the save screen's questions, the
// "saved" and "no saves on this page" notices, and the character-name entry.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/screen.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

constexpr int kPanelKinds = 10;
constexpr int kNameBytes = 12;  // a character name's longest Shift-JIS form
constexpr int kSavedNoticeFrames = 32;

// The default question or notice of a kind (Shift-JIS), and its "_sys_mes" key.
std::string PanelText(int kind);
const char* PanelTextKey(int kind);
// The prompt of a name entry that names none.
std::string DefaultNamePrompt();

// Reads the game's "_sys_mes" (key and text per line) into the panel's texts and the words of
// other keys; a missing file or unknown keys leave the defaults.
void LoadSystemMessages(Engine& engine);

// The game's "_sys_mes" words for a key (Shift-JIS; a screen item's name, as "CONFIG_23" or
// "VIEW_EXIT"), or the fallback when the game gives none.
std::string SystemWords(Engine& engine, const std::string& key, std::string fallback);

class ConfirmPanel : public Screen {
 public:
  ConfirmPanel();
  const char* Name() const override { return "confirmation panel"; }
  void Open(Engine& engine, int kind) override;
  void Close(Engine& engine) override;
  bool Showing(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  bool Key(Engine& engine, int key) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  // Name entry for character name k (0..3) under a prompt (Shift-JIS; empty for the default).
  void AskName(Engine& engine, const std::string& prompt, int k);
  // Committed text of the input method (UTF-8) while a name is being entered.
  void TypeText(Engine& engine, const std::string& utf8);

  void SetText(int kind, std::string sjis) { texts_[static_cast<size_t>(kind)] = std::move(sjis); }
  // The "_sys_mes" lines whose keys are not the panel's own, for the screens' item names.
  void SetWords(std::vector<std::pair<std::string, std::string>> words) { words_ = std::move(words); }
  const std::string* Words(const std::string& key) const;
  const std::string& Text(int kind) const { return texts_[static_cast<size_t>(kind)]; }

  int kind() const { return kind_; }
  // The open panel asks a question: it has a YES button (a notice or a name entry has none).
  bool HasYes() const;
  int hovered() const { return hovered_; }  // 1 YES, 2 NO or OK, 0 none
  const std::string& typed() const { return typed_; }
  // Button rectangles (x, y of the top-left; size of "sys_panel_y1").
  int yesX() const { return yesX_; }
  int yesY() const { return yesY_; }
  int noX() const { return noX_; }
  int noY() const { return noY_; }

 private:
  void OpenWithText(Engine& engine, int kind, const std::string& text);
  bool HasNo() const;
  void Release(Engine& engine);
  void Confirm(Engine& engine, int kind);
  void ConfirmName(Engine& engine);
  void CancelName(Engine& engine);
  void DrawTyped(Engine& engine);

  std::array<std::string, kPanelKinds + 1> texts_;
  std::vector<std::pair<std::string, std::string>> words_;  // key, Shift-JIS text
  int kind_ = 0;
  int hovered_ = 0;
  int fadeFrame_ = 0;
  int x_ = 0, y_ = 0;
  int yesX_ = 0, yesY_ = 0, noX_ = 0, noY_ = 0;
  int buttonW_ = 0, buttonH_ = 0;
  int nameIndex_ = 0;
  std::string typed_;  // Shift-JIS
  WindowPicture back_, panel_, yes_[2], no_[2], ok_[2];
  WindowPicture typedPicture_;
};

// The four character names: string variables 0..3, their defaults 10..13, the per-user values
// "NAME1".."NAME4".
void SetCharacterName(Engine& engine, int k, const std::string& sjis);
// True when every character of the Shift-JIS text is double-byte.
bool AllDoubleByte(const std::string& sjis);

}  // namespace tova
