// The save and load screen: pages of slots with their labels and thumbnails, page tabs, page and
// mode buttons, and delete, copy and move of slot files. Questions go through the confirmation
// panel, which calls Answer on YES.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/screen.h"
#include "screens/save_files.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

struct Engine;

// What the pointer is over: 0 nothing, 1..20 a page tab, these buttons, or kHoverSlot + i.
constexpr int kHoverDelete = 21;
constexpr int kHoverBack = 22;
constexpr int kHoverPrevious = 23;
constexpr int kHoverNext = 24;
constexpr int kHoverCopy = 25;
constexpr int kHoverMove = 26;
constexpr int kHoverSaveMode = 27;
constexpr int kHoverLoadMode = 28;
constexpr int kHoverSlot = 100;

// Sub-modes of slot management.
constexpr int kSubNone = 0;
constexpr int kSubDelete = 1;
constexpr int kSubCopySource = 2;
constexpr int kSubMoveSource = 3;
constexpr int kSubCopyTarget = 4;
constexpr int kSubMoveTarget = 5;

// Opens the screen in save or load mode (refused while another screen is open, and in save mode
// while saving is not allowed).
void OpenSaveScreen(Engine& engine);
void OpenLoadScreen(Engine& engine);

class SaveLoadScreen : public Screen {
 public:
  const char* Name() const override { return "save and load"; }
  void Open(Engine& engine, int variant) override;
  void Close(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  // The confirmation panel's YES for a question this screen asked (a kPanel... kind).
  void Answer(Engine& engine, int kind);

  // For tests and the panel.
  bool saveMode() const { return saveMode_; }
  int page() const { return page_; }
  int hover() const { return hover_; }
  int subMode() const { return subMode_; }
  bool SlotHasFile(int slot) const { return slot >= 1 && slot <= kMaxSlot && exists_[slot]; }
  const std::string& Label(int slot) const { return labels_[slot]; }
  // The label's title cut into the lines the screen draws ("\N" breaks, the line length limit).
  static std::vector<std::string> TitleLines(const std::string& title, int lineLength);

 private:
  int SlotsPerPageOf(Engine& engine) const;
  int Pages(Engine& engine) const;
  int SlotOfHover(Engine& engine) const;  // slot number under the pointer, 0 none
  void LoadModeImages(Engine& engine, bool withFrames);
  void ReleaseImages(Engine& engine, bool withFrames);
  void ScanSlots(Engine& engine);
  void BuildPage(Engine& engine);
  void DrawSlotImage(Engine& engine, int index, int slot);
  void ClickSlot(Engine& engine, int slot);
  void SetPage(Engine& engine, int page);
  void ShowPreview(Engine& engine, int slot);
  void SwitchMode(Engine& engine, bool saveMode);

  bool saveMode_ = true;
  int page_ = 0;
  int hover_ = 0;
  int subMode_ = kSubNone;
  int sourceSlot_ = 0;
  int answerSlot_ = 0;  // the slot a pending question is about
  int previewSlot_ = 0;
  bool pagesRead_ = false;
  int rememberedSavePage_ = 0;
  int rememberedLoadPage_ = 0;
  std::array<bool, kMaxSlot + 1> exists_{};
  std::array<std::string, kMaxSlot + 1> labels_{};
  WindowPicture background_, lit_, hoverSheet_, frame_, frameHover_, latest_;
  std::vector<WindowPicture> slotImages_;
  WindowPicture preview_;
};

}  // namespace tova
