// The configuration screen's pictures: the screen ("sys_cfg1"), the same with every item lit
// ("sys_cfg2") and with every item under the pointer ("sys_cfg4"), and the sliders' knob
// ("sys_cfg3"). The item rectangles are those of demo/config.txt; each item carries its word
// (the narrow sound switches their icons), each row and slider its label.
#include <cmath>
#include <vector>

#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

// Used only to space the five spokes of the Effect icon.
constexpr double kPi = 3.14159265358979323846;

// DrawButton draws an item's icon only when its word is null, so only the four narrow switches
// with a null word show their icon. None draws nothing.
enum class Icon { WindowMode, FullScreen, Maximised, SkipRead, SkipAll, Menu, HideWindow, Skip, ReadOn, ReadOff, Ok, Cancel,
                  Note, Voice, Effect, Loop, Font, Defaults, None };
// Sheet passes one style to every slider and every button, so each sheet shows all items in the
// same state. Lit and Hover differ in rim, body and ink colours.
enum class Style { Normal, Lit, Hover };

// One clickable rectangle on the configuration screen, in the fixed 1280 x 720 layout.
struct Item {
  Box box;
  Icon icon;
  const char* word;  // the item's word on the button; the narrow off switches carry their icon
};

// demo/config.txt's rectangles.
const std::vector<Item>& Items() {
  // A function-local static, built on the first call and shared by reference afterwards. Items are
  // drawn in this order, so a later item covers an earlier one where they overlap.
  static const std::vector<Item> items = {
      {{360, 120, 480, 160}, Icon::WindowMode, "ウィンドウ"}, {{500, 120, 620, 160}, Icon::FullScreen, "全画面"},
      {{640, 120, 760, 160}, Icon::Maximised, "最大化"},      {{360, 180, 480, 220}, Icon::SkipRead, "既読のみ"},
      {{500, 180, 620, 220}, Icon::SkipAll, "すべて"},        {{360, 240, 460, 280}, Icon::Menu, "メニュー"},
      {{470, 240, 570, 280}, Icon::HideWindow, "窓を消す"},   {{580, 240, 680, 280}, Icon::Skip, "スキップ"},
      {{220, 370, 280, 400}, Icon::Note, nullptr},            {{220, 420, 280, 450}, Icon::Voice, nullptr},
      {{220, 470, 280, 500}, Icon::Effect, nullptr},          {{220, 520, 280, 550}, Icon::Loop, nullptr},
      {{960, 380, 1060, 420}, Icon::ReadOff, "同じ色"},       {{1080, 380, 1180, 420}, Icon::ReadOn, "色分け"},
      {{880, 460, 1020, 500}, Icon::Font, "フォント"},        {{1040, 460, 1180, 500}, Icon::Defaults, "初期設定"},
      {{40, 640, 220, 690}, Icon::None, "タイトルへ"},
      {{1000, 640, 1120, 690}, Icon::Ok, "ＯＫ"},             {{1140, 640, 1260, 690}, Icon::Cancel, "キャンセル"},
  };
  return items;
}
// Eight slider bars, each 400 wide and 30 tall: five in the left column at x 330 and three in the
// right column at x 816. Sheet draws a speaker by index 0, so the master volume bar must stay
// first.
const std::vector<Box>& Sliders() {
  static const std::vector<Box> sliders = {
      {330, 320, 730, 350}, {330, 370, 730, 400}, {330, 420, 730, 450}, {330, 470, 730, 500}, {330, 520, 730, 550},
      {816, 150, 1216, 180}, {816, 230, 1216, 260}, {816, 310, 1216, 340}};
  return sliders;
}
// The row and slider labels: a word left of each row, or above each slider of the right column.
struct Label {
  double x, y;
  const char* word;
};
// Each label is drawn left-aligned at its own x and y at size 20; the right-column labels sit
// above their sliders.
const std::vector<Label>& Labels() {
  static const std::vector<Label> labels = {
      {60, 128, "画面"},     {60, 188, "スキップ"},     {60, 248, "右クリック"},   {60, 326, "全体の音量"},
      {60, 376, "音楽"},     {60, 426, "音声"},         {60, 476, "効果音"},       {60, 526, "環境音"},
      {780, 118, "ウィンドウの濃さ（左ほど透ける）"},    {780, 198, "オートの速さ（右ほど速い）"},
      {780, 278, "文字の速さ（右ほど速い）"},            {780, 388, "既読の文"},
  };
  return labels;
}
// The sliders' arrows, from demo/config.txt: left at x1 - 36, right at x1 + 408, 28 x 30.
constexpr double kLeftArrow = -36, kRightArrow = 408, kArrowW = 28, kArrowH = 30;

// m is the icon's centre, and every fill gets the 60 x 40 box around it. Shapes are offsets from x
// and y, so one icon can be placed on any button.
void DrawIcon(Canvas& c, Icon icon, Point m, const Colour& ink) {
  const Box all{m.x - 30, m.y - 20, m.x + 30, m.y + 20};
  const double x = m.x, y = m.y;
  // Fills the outer rounded box minus a box inset by 2, which leaves a 2-pixel outline.
  auto frame = [&](Box b) { c.Fill(Subtract(RoundedBox(b, 2), RoundedBox({b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2}, 1)), all, ink); };
  // Draws two triangles side by side, shifted together by dx. At dx 0 they span x - 12 to x - 1
  // and x to x + 11. SkipRead moves them 4 left to make room for a tick, and SkipAll moves them 6
  // left for a third triangle.
  auto skipArrows = [&](double dx) {
    c.Fill(Polygon({{x - 12 + dx, y - 7}, {x - 1 + dx, y}, {x - 12 + dx, y + 7}}), all, ink);
    c.Fill(Polygon({{x + dx, y - 7}, {x + 11 + dx, y}, {x + dx, y + 7}}), all, ink);
  };
  switch (icon) {
    case Icon::WindowMode:
      frame({x - 14, y - 10, x + 14, y + 10});
      c.Fill(RoundedBox({x - 14, y - 10, x + 14, y - 5}, 1), all, ink);
      break;
    case Icon::FullScreen:
      frame({x - 16, y - 12, x + 16, y + 12});
      for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) c.Fill(Capsule({x + sx * 4, y + sy * 3}, {x + sx * 10, y + sy * 7}, 1.3), all, ink);
      }
      break;
    case Icon::Maximised:
      frame({x - 16, y - 12, x + 16, y + 12});
      c.Fill(RoundedBox({x - 10, y - 6, x + 10, y + 6}, 1), all, ink);
      break;
    case Icon::SkipRead:
      skipArrows(-4);
      c.Fill(Capsule({x + 10, y + 2}, {x + 13, y + 6}, 1.2), all, ink);
      c.Fill(Capsule({x + 13, y + 6}, {x + 19, y - 4}, 1.2), all, ink);
      break;
    case Icon::SkipAll:
      skipArrows(-6);
      c.Fill(Polygon({{x + 8, y - 7}, {x + 19, y}, {x + 8, y + 7}}), all, ink);
      break;
    case Icon::Menu:
      frame({x - 12, y - 12, x + 12, y + 12});
      for (int i = 0; i < 3; ++i) c.Fill(Capsule({x - 7, y - 5.0 + 5 * i}, {x + 7, y - 5.0 + 5 * i}, 1.1), all, ink);
      break;
    case Icon::HideWindow:
      c.Fill(Subtract(Ellipse({x, y}, 13, 7), Ellipse({x, y}, 10.5, 5)), all, ink);
      c.Fill(Circle({x, y}, 3), all, ink);
      c.Fill(Capsule({x - 12, y + 9}, {x + 12, y - 9}, 1.4), all, ink);
      break;
    case Icon::Skip: skipArrows(0); break;
    // Both cases draw the same hollow letter shape. ReadOn fills it gold whatever the ink, and
    // ReadOff keeps the ink and adds a slash.
    case Icon::ReadOn:
    case Icon::ReadOff:
      c.Fill(Subtract(Polygon({{x - 10, y + 10}, {x - 2, y - 11}, {x + 2, y - 11}, {x + 10, y + 10}}),
                      Polygon({{x - 5, y + 11}, {x, y - 3}, {x + 5, y + 11}})),
             all, icon == Icon::ReadOn ? Hex(0xFFD060) : ink);
      if (icon == Icon::ReadOff) c.Fill(Capsule({x - 14, y + 12}, {x + 14, y - 12}, 1.4), all, ink);
      break;
    case Icon::Ok:
      c.Fill(Capsule({x - 11, y}, {x - 3, y + 9}, 2.2), all, ink);
      c.Fill(Capsule({x - 3, y + 9}, {x + 12, y - 10}, 2.2), all, ink);
      break;
    case Icon::Cancel:
      c.Fill(Capsule({x - 9, y - 9}, {x + 9, y + 9}, 2.2), all, ink);
      c.Fill(Capsule({x - 9, y + 9}, {x + 9, y - 9}, 2.2), all, ink);
      break;
    case Icon::Note:
      c.Fill(Ellipse({x - 4, y + 7}, 5, 3.5), all, ink);
      c.Fill(Capsule({x, y + 7}, {x, y - 10}, 1.3), all, ink);
      c.Fill(Capsule({x, y - 10}, {x + 8, y - 6}, 1.3), all, ink);
      break;
    case Icon::Voice:
      c.Fill(Subtract(RoundedBox({x - 12, y - 10, x + 12, y + 6}, 6), RoundedBox({x - 9.5, y - 7.5, x + 9.5, y + 3.5}, 4)), all,
             ink);
      c.Fill(Polygon({{x - 4, y + 5}, {x + 2, y + 5}, {x - 6, y + 12}}), all, ink);
      break;
    case Icon::Effect:
      for (int i = 0; i < 5; ++i) {
        // a starts at -π/2 and steps by 2π/5, so i = 0..4 gives spokes at -90°, -18°, 54°, 126°
        // and 198°, each 11 long.
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        c.Fill(Capsule({x, y}, {x + 11 * std::cos(a), y + 11 * std::sin(a)}, 2), all, ink);
      }
      break;
    case Icon::Loop:
      c.Fill(Subtract(Circle({x, y}, 10), Circle({x, y}, 7.5)), all, ink);
      c.Fill(Polygon({{x + 6, y - 12}, {x + 14, y - 6}, {x + 5, y - 3}}), all, ink);
      break;
    case Icon::Font:  // a large and a small letter A
      c.Fill(Capsule({x - 16, y + 10}, {x - 6, y - 11}, 1.8), all, ink);
      c.Fill(Capsule({x - 6, y - 11}, {x + 4, y + 10}, 1.8), all, ink);
      c.Fill(Capsule({x - 11, y + 3}, {x - 1, y + 3}, 1.5), all, ink);
      c.Fill(Capsule({x + 8, y + 10}, {x + 13, y - 2}, 1.3), all, ink);
      c.Fill(Capsule({x + 13, y - 2}, {x + 18, y + 10}, 1.3), all, ink);
      c.Fill(Capsule({x + 10, y + 5}, {x + 16, y + 5}, 1.1), all, ink);
      break;
    case Icon::Defaults:  // an arrow turning back
      c.Fill(Subtract(Circle({x, y}, 10), Circle({x, y}, 7.5)), all, ink);
      c.Fill(Polygon({{x - 6, y - 12}, {x - 14, y - 6}, {x - 5, y - 3}}), all, ink);
      break;
    case Icon::None: break;
  }
}

// body is b inset by 2. It is grown by 1.5 and filled in the rim colour first, and the body is
// then painted over it, so only a thin rim ring stays visible. Every fill gets b widened by 4 on
// each side. A non-null word is drawn inside b at size 20; otherwise the icon is centred in b.
void DrawButton(Canvas& c, const Box& b, Icon icon, const char* word, Style style) {
  const Box all{b.x0 - 4, b.y0 - 4, b.x1 + 4, b.y1 + 4};
  Shape body = RoundedBox({b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2}, 10);
  // Hover gets a gold rim, Lit a pale blue rim and Normal a dull blue rim.
  const uint32_t rim = style == Style::Hover ? 0xFFE8A0 : style == Style::Lit ? 0xC8D8FF : 0x6A7AA8;
  c.Fill(Grow(body, 1.5), all, Hex(rim, 0.95));
  // Only Lit changes the body to a purple gradient; Hover keeps the Normal body and is told apart
  // by its rim and ink.
  c.Fill(body, all,
         style == Style::Lit ? Linear({0, b.y0}, {0, b.y1}, {{0, Hex(0x8A7AD0)}, {1, Hex(0x5A4C9C)}})
                             : Linear({0, b.y0}, {0, b.y1}, {{0, Hex(0x2E3C68)}, {1, Hex(0x1A2446)}}));
  const Colour ink = Hex(style == Style::Normal ? 0xC8D2F0 : style == Style::Hover ? 0xFFF6D8 : 0xFFFFFF);
  if (word) {
    DrawTextIn(c, word, b, 20, ink, true);
  } else {
    DrawIcon(c, icon, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}, ink);
  }
}

// The arrows sit at fixed offsets from b.x0, not b.x1. For the 330..730 bars the left arrow spans
// 294..322 and the right one 738..766. The fill box runs from the left arrow minus 2 to the right
// arrow's end plus 2. The arrows are kArrowH (30) tall from b.y0, the same height as every bar.
void DrawSlider(Canvas& c, const Box& b, Style style) {
  const Box all{b.x0 + kLeftArrow - 2, b.y0 - 4, b.x0 + kRightArrow + kArrowW + 2, b.y1 + 4};
  const double mid = (b.y0 + b.y1) / 2;
  // An 8-pixel track on the bar's middle line, inset 4 from each end. Only Hover changes its
  // colour.
  c.Fill(RoundedBox({b.x0 + 4, mid - 4, b.x1 - 4, mid + 4}, 4), all, Hex(style == Style::Hover ? 0xFFE8A0 : 0x56669A));
  for (int side = 0; side < 2; ++side) {
    const double x0 = b.x0 + (side == 0 ? kLeftArrow : kRightArrow);
    const Box arrow{x0, b.y0, x0 + kArrowW, b.y0 + kArrowH};
    c.Fill(RoundedBox({arrow.x0 + 1, arrow.y0 + 1, arrow.x1 - 1, arrow.y1 - 1}, 7), all,
           Hex(style == Style::Normal ? 0x2E3C68 : 0x7A6AB8));
    // d mirrors the triangle. On the left side d is -1, so the tip is at cx - 5 and the back edge
    // at cx + 4, which points the triangle left.
    const double cx = (arrow.x0 + arrow.x1) / 2, cy = (arrow.y0 + arrow.y1) / 2, d = side == 0 ? -1 : 1;
    c.Fill(Polygon({{cx - 4 * d, cy - 7}, {cx + 5 * d, cy}, {cx - 4 * d, cy + 7}}), all, Hex(0xE0E8FF));
  }
}

// Draws in a set order: the background gradient, the panel, the title and hint, the labels and the
// speaker, then the sliders and finally the buttons. Later fills paint over earlier ones.
Canvas Sheet(int width, int height, Style style) {
  Canvas c(width, height);
  c.FillAll(Linear({0, 0}, {0, static_cast<double>(height)}, {{0, Hex(0x141C34)}, {1, Hex(0x0A0E1C)}}));
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  c.Fill(RoundedBox({40, 90, width - 10.0, height - 110.0}, 24), all, Hex(0x1E2A4A, 0.6));
  DrawText(c, "設定", 48, 30, 40, Hex(0xFFF6D8), Align::Left, Hex(0x0A0E1C), 2, true);
  DrawText(c, "ボタンとつまみで変えた設定はすぐに効きます。ＯＫで決定、キャンセルで元に戻ります。", 200, 44, 18, Hex(0xB8C4E8));
  for (const Label& label : Labels()) DrawText(c, label.word, label.x, label.y, 20, Hex(0xE8EEFF), Align::Left, {}, 0, true);
  // The master volume's row carries a speaker; the other volume rows have their off switches.
  const Box& master = Sliders()[0];
  // For the 320..350 master bar, my is 335, which centres the speaker's x 268–282 outline on that
  // row.
  const double my = (master.y0 + master.y1) / 2;
  c.Fill(Polygon({{268, my - 4}, {274, my - 4}, {282, my - 11}, {282, my + 11}, {274, my + 4}, {268, my + 4}}), all,
         Hex(0x8E9CC8));
  for (const Box& b : Sliders()) DrawSlider(c, b, style);
  for (const Item& item : Items()) DrawButton(c, item.box, item.icon, item.word, style);
  return c;
}

// 30 pixels tall, the same as a slider bar. A dark shadow grown by 1 is drawn first, and the light
// body is painted over it.
Canvas Knob() {
  Canvas c(20, 30);
  const Box all{0, 0, 20, 30};
  Shape knob = RoundedBox({2, 1, 18, 29}, 6);
  c.Fill(Grow(knob, 1), all, Hex(0x101830, 0.7));
  c.Fill(knob, all, Linear({0, 1}, {0, 29}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xC8D0F0)}}));
  return c;
}

}  // namespace

// The three sheets are written without alpha and the knob with alpha. Each sheet is drawn
// separately in its own style.
void AddConfigPictures(std::vector<Picture>& out, int width, int height) {
  out.push_back({"sys_cfg1", Sheet(width, height, Style::Normal), false});
  out.push_back({"sys_cfg2", Sheet(width, height, Style::Lit), false});
  out.push_back({"sys_cfg3", Knob(), true});
  out.push_back({"sys_cfg4", Sheet(width, height, Style::Hover), false});
}

}  // namespace demo_art
