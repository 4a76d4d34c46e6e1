// Where the new game's screens put their parts. The pictures are drawn to these places and the
// template's config.txt names the same rectangles; a change here goes into both.
#pragma once
#include <vector>

namespace tova::tool::new_game {

struct Rect {
  int x1, y1, x2, y2;
};

// The title's words, one under the other on the right (the ":TITLE" map of _MAP.S).
constexpr int kTitleItems = 3;
constexpr const char* kTitleWords[kTitleItems] = {"はじめから", "つづきから", "終了"};
constexpr Rect TitleItem(int i) { return {900, 300 + i * 72, 1180, 356 + i * 72}; }

// A save slot's frame (save_screen.slot_size).
constexpr int kSlotWidth = 560, kSlotHeight = 100;

struct SaveButton {
  Rect rect;
  const char* word;
};
// The page tabs (pages 1 to 3, the quick saves, the automatic saves), the page arrows and the
// buttons along the foot, as save_screen.* places them.
inline const std::vector<SaveButton>& SaveButtons() {
  static const std::vector<SaveButton> buttons = {
      {{300, 40, 400, 84}, "１"},      {{410, 40, 510, 84}, "２"},     {{520, 40, 620, 84}, "３"},
      {{630, 40, 730, 84}, "クイック"}, {{740, 40, 840, 84}, "オート"},  {{230, 40, 290, 84}, "←"},
      {{850, 40, 910, 84}, "→"},       {{40, 650, 180, 700}, "セーブ"}, {{200, 650, 340, 700}, "ロード"},
      {{620, 650, 760, 700}, "コピー"}, {{780, 650, 920, 700}, "移動"},  {{940, 650, 1080, 700}, "削除"},
      {{1100, 650, 1240, 700}, "もどる"},
  };
  return buttons;
}

// The configuration screen's items (config_screen.rect.N) and the words left of each row.
struct ConfigItem {
  int id;
  Rect rect;
  const char* word;  // a button's word; sliders have none
  bool slider;
};
inline const std::vector<ConfigItem>& ConfigItems() {
  static const std::vector<ConfigItem> items = {
      {0, {300, 100, 440, 140}, "ウィンドウ", false}, {1, {460, 100, 600, 140}, "全画面", false},
      {11, {300, 160, 440, 200}, "既読のみ", false},  {13, {460, 160, 600, 200}, "すべて", false},
      {23, {300, 230, 700, 260}, nullptr, true},       {24, {300, 280, 700, 310}, nullptr, true},
      {25, {300, 330, 700, 360}, nullptr, true},       {26, {300, 380, 700, 410}, nullptr, true},
      {29, {300, 450, 700, 480}, nullptr, true},       {81, {300, 500, 700, 530}, nullptr, true},
      {71, {300, 550, 700, 580}, nullptr, true},       {66, {820, 100, 980, 140}, "初期設定", false},
      {67, {40, 640, 220, 690}, "タイトルへ", false}, {64, {1000, 640, 1120, 690}, "ＯＫ", false},
      {65, {1140, 640, 1260, 690}, "キャンセル", false},
  };
  return items;
}
// The sliders' arrows (config_screen.arrows): offsets from the slider's left top, and their size.
constexpr int kArrowLeft = -36, kArrowRight = 408, kArrowWidth = 28, kArrowHeight = 30;

struct ConfigLabel {
  int x, y;
  const char* word;
};
inline const std::vector<ConfigLabel>& ConfigLabels() {
  static const std::vector<ConfigLabel> labels = {
      {60, 107, "画面"},        {60, 167, "スキップ"},      {60, 234, "全体の音量"},   {60, 284, "音楽"},
      {60, 334, "音声"},        {60, 384, "効果音"},        {60, 454, "窓の濃さ"},     {60, 504, "文字の速さ"},
      {60, 554, "オートの速さ"}, {740, 450, "左ほど透ける"}, {740, 500, "右ほど速い"}, {740, 550, "右ほど速い"},
  };
  return labels;
}

}  // namespace tova::tool::new_game
