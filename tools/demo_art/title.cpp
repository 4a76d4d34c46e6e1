// The title screen: "title_bg", the summer meadow under the game's name with the menu words in a
// column on the right, and "title_hi", the same with every word lit, from which the click map
// cuts the word under the pointer. The rectangles are those of the ":TITLE" map in demo/scripts/_MAP.S.
#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

constexpr const char* kWords[] = {"はじめから", "つづきから", "ロード", "設定", "おまけ", "終了"};
constexpr double kItemLeft = 900, kItemRight = 1180, kItemTop = 250, kItemHeight = 56, kItemStep = 68;

Box ItemBox(int i) { return {kItemLeft, kItemTop + i * kItemStep, kItemRight, kItemTop + i * kItemStep + kItemHeight}; }

Canvas TitleBase(const Canvas& meadow, bool lit) {
  Canvas c = meadow;
  const Box all{0, 0, static_cast<double>(c.width()), static_cast<double>(c.height())};
  // A soft veil behind the name and a darker band behind the menu keep the words readable.
  c.Fill(RoundedBox({40, 60, 760, 250}, 40), all, Radial({400, 150}, 420, {{0, Hex(0x0A1830, 0.45)}, {1, Hex(0x0A1830, 0)}}));
  c.Fill(RoundedBox({870, 230, 1210, 670}, 24), all, Hex(0x0C1A34, 0.55));
  DrawText(c, "夏の川辺の約束", 80, 90, 80, Hex(0xFFF6D8), Align::Left, Hex(0x1A3050, 0.9), 4, true);
  DrawText(c, "tova デモ ― 夏の物語", 88, 196, 30, Hex(0xE0ECFF), Align::Left, Hex(0x1A3050, 0.8), 2);
  for (int i = 0; i < 6; ++i) {
    const Box b = ItemBox(i);
    if (lit) {
      c.Fill(RoundedBox(b, 14), all, Linear({0, b.y0}, {0, b.y1}, {{0, Hex(0xFFE8A0, 0.95)}, {1, Hex(0xF0B860, 0.95)}}));
      DrawTextIn(c, kWords[i], b, 30, Hex(0x3A2410), true);
    } else {
      c.Fill(Subtract(RoundedBox(b, 14), RoundedBox({b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2}, 12)), all, Hex(0xC8D8F0, 0.5));
      DrawTextIn(c, kWords[i], b, 30, Hex(0xFFFFFF), true, Hex(0x0C1A34, 0.9), 2);
    }
  }
  DrawText(c, "遊んでいる間は、右クリックでいつでもメニューが開きます", 640, 684, 18, Hex(0xE8F0FF), Align::Centre,
           Hex(0x0C1A34, 0.8), 2);
  return c;
}

}  // namespace

void AddTitlePictures(std::vector<Picture>& out) {
  const Canvas* meadow = nullptr;
  for (const Picture& p : out) {
    if (p.name == "bg_meadow") meadow = &p.canvas;
  }
  if (!meadow) return;
  const Canvas base = *meadow;
  out.push_back({"title_bg", TitleBase(base, false), false});
  out.push_back({"title_hi", TitleBase(base, true), false});
}

}  // namespace demo_art
