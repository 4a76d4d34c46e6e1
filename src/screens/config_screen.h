// The configuration screen (system screen 4): the player's settings (G variables) as numbered
// items whose rectangles the game configuration gives, drawn by cutting them out of the lit and
// hover sheets. Changes act at once; OK keeps them, cancel restores what the screen opened with;
// either way the global file is written.
#pragma once
#include <array>

#include "app/screen.h"
#include "screens/font_chooser.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

constexpr int kConfigItems = 164;  // ids 0..163 (89..99 unused)

// Item ids with a meaning of their own.
namespace cfg_item {
constexpr int kWindow = 0;            // 0..2 display modes
constexpr int kSoundOff = 19;         // 19..22 music, voice, effects, loop effects off
constexpr int kVolumes = 23;          // 23..27 sliders
constexpr int kVoiceTest = 28;
constexpr int kWindowOpacity = 29;
constexpr int kFontChooser = 30;
constexpr int kStoredSwitch = 31;
constexpr int kVoiceGroups = 32;      // 32..47
constexpr int kSelectors = 48;        // 48..63, four per selector
constexpr int kOk = 64;
constexpr int kCancel = 65;
constexpr int kDefaults = 66;
constexpr int kToTitle = 67;
constexpr int kToExit = 68;
constexpr int kAutoSpeed = 71;
constexpr int kSecondVoiceArchive = 72;
constexpr int kTextSpeed = 81;
constexpr int kWindowSwitch = 83;     // 83, and 84 when on
constexpr int kTint = 84;             // 84..86 sliders
constexpr int kEffectTest = 87;
constexpr int kLoopEffectTest = 88;
constexpr int kCharacterVolumes = 100;  // 100..131 sliders
constexpr int kCharacterTests = 132;    // 132..163
}  // namespace cfg_item

struct ConfigItem {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int kind = 0;  // 0 absent, 1 plain, 2 slider with arrows A, 3 slider with arrows B, 4 slider alone
  bool Contains(int x, int y) const { return kind != 0 && x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// The items a game's configuration lays out.
std::array<ConfigItem, kConfigItems> ConfigItems(const Engine& engine);

// A slider's value from the mouse x: 0 left of half the knob, 255 from half a knob before the
// right edge, linear between.
int SliderValue(const ConfigItem& item, int knobWidth, int mouseX);

class ConfigScreen : public Screen {
 public:
  const char* Name() const override { return "configuration"; }
  void Open(Engine& engine, int noTransition) override;
  void Close(Engine& engine) override;  // as cancel
  void Frame(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  // Left or Right on focused item `item`: true when it stepped a slider.
  bool FocusStep(Engine& engine, int item, int direction);
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  // Leaves the screen: cancel restores the values it opened with.
  void Finish(Engine& engine, bool cancel);
  void Defaults(Engine& engine);

  int hovered() const { return hover_; }  // item id + 1, 0 none
  int arrow() const { return arrow_; }    // 0 none, 1 left, 2 right
  const ConfigItem& item(int id) const { return items_[static_cast<size_t>(id)]; }
  const FontChooser& fontChooser() const { return chooser_; }

 private:
  int* SliderVariable(Engine& engine, int id) const;
  void Slide(Engine& engine, int id);
  void Click(Engine& engine, int id);
  void AfterSlide(Engine& engine, int id);
  void DrawCut(Engine& engine, const WindowPicture& sheet, int id);

  static constexpr int kSnapshotFirst = 10;
  static constexpr int kSnapshotCount = 100 - kSnapshotFirst;

  std::array<ConfigItem, kConfigItems> items_{};
  int hover_ = 0;
  int arrow_ = 0;
  int pause_ = 0;
  bool open_ = false;
  std::array<int32_t, kSnapshotCount> snapshot_{};  // the settings G10..G99
  MessageFontState fontAtOpening_;
  int snapshotScreenState_ = 0;
  WindowPicture back_, lit_, knob_, hoverSheet_, sample_;
  FontChooser chooser_;
};

}  // namespace tova
