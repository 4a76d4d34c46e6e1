// The save and load screen's pictures, laid out as demo/config.txt places the screen's parts: the
// translucent backgrounds "sys_sv1" / "sys_ld1" with every page tab and button in its plain look,
// the lit sheets "sys_sv2" / "sys_ld2" and the hover sheets "sys_sv_on" / "sys_ld_on" holding only
// the tabs and buttons (the engine cuts them out where it needs them), the slot frames of both
// modes, plain and under the pointer, and the marker of the newest save. The button words and the
// mode's name are Japanese text; page numbers and the page badges are drawn with strokes.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

// The screen's layout (demo/config.txt, save_screen.*), at 1280 x 720.
constexpr int kTabX = 260, kTabY = 40, kTabStep = 70, kTabW = 60, kTabH = 40, kPages = 10;
constexpr int kQuickSavePage = 9, kAutoSavePage = 10;
constexpr int kSlotW = 560, kSlotH = 100;
constexpr Box kPrevious{180, 40, 240, 80};
constexpr Box kNext{970, 40, 1030, 80};
constexpr Box kSaveMode{40, 650, 180, 700};
constexpr Box kLoadMode{200, 650, 340, 700};
constexpr Box kCopy{620, 650, 760, 700};
constexpr Box kMove{780, 650, 920, 700};
constexpr Box kDelete{940, 650, 1080, 700};
constexpr Box kBack{1100, 650, 1240, 700};
// Inside a slot: the thumbnail well and the line between the date row and the title.
constexpr Box kThumbnailWell{10, 14, 138, 86};
constexpr double kRuleY = 36;

// Strokes of the letters and digits on a 4 x 6 grid (y down), each a polyline.
using Stroke = std::vector<Point>;

std::vector<Stroke> Glyph(char c) {
  switch (c) {
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 3.9}, {3.2, 3.9}}};
    case 'B':
      return {{{0, 3}, {0, 0}, {2.8, 0}, {3.6, 0.7}, {3.6, 2.3}, {2.8, 3}, {0, 3}},
              {{2.8, 3}, {3.9, 3.8}, {3.9, 5.2}, {3.1, 6}, {0, 6}, {0, 3}}};
    case 'C': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
    case 'D': return {{{0, 0}, {0, 6}, {2.4, 6}, {4, 4.4}, {4, 1.6}, {2.4, 0}, {0, 0}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6}}, {{1.4, 2.5}, {4, 6}}};
    case 'L': return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M': return {{{0, 6}, {0, 0}, {2, 3.6}, {4, 0}, {4, 6}}};
    case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'P': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}};
    case 'Q': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.6, 4.4}, {4.2, 6.2}}};
    case 'S':
      return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'W': return {{{0, 0}, {1, 6}, {2, 2.4}, {3, 6}, {4, 0}}};
    case 'Y': return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    case '0': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case '1': return {{{0.8, 1.2}, {2, 0}, {2, 6}}, {{0.8, 6}, {3.2, 6}}};
    case '2': return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2}, {0, 6}, {4, 6}}};
    case '3':
      return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.4, 3}},
              {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case '4': return {{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}};
    case '5': return {{{4, 0}, {0.3, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}};
    case '6': return {{{3.6, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}};
    case '7': return {{{0, 0}, {4, 0}, {1.6, 6}}};
    case '8':
      return {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5}, {1, 6},
               {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
    case '9': return {{{0.4, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {4, 3}}};
    default: return {};
  }
}

constexpr double kAdvance = 6.2;  // grid units from one character to the next

double TextWidth(const std::string& text, double scale) { return (text.size() * kAdvance - 2.2) * scale; }

// The text as one shape: strokes of weight 2 × radius, the grid scaled by scale, top-left at (x, y).
Shape TextShape(const std::string& text, double x, double y, double scale, double radius) {
  Shape all = [](double, double) { return 1e9; };
  for (size_t i = 0; i < text.size(); ++i) {
    const double left = x + i * kAdvance * scale;
    for (const Stroke& stroke : Glyph(text[i])) {
      for (size_t k = 0; k + 1 < stroke.size(); ++k) {
        const Point a{left + stroke[k].x * scale, y + stroke[k].y * scale};
        const Point b{left + stroke[k + 1].x * scale, y + stroke[k + 1].y * scale};
        all = Union(all, Capsule(a, b, radius));
      }
    }
  }
  return all;
}

// Text centred on (cx, cy), its height 6 × scale.
void StrokeText(Canvas& c, const std::string& text, double cx, double cy, double scale, double radius, const Colour& ink) {
  const double x = cx - TextWidth(text, scale) / 2, y = cy - 3 * scale;
  const Box bounds{x - radius - 2, y - radius - 2, x + TextWidth(text, scale) + radius + 2, y + 6 * scale + radius + 2};
  c.Fill(TextShape(text, x, y, scale, radius), bounds, ink);
}

// The colours of one mode: its screen tint and the three looks of a tab or button.
struct Look {
  uint32_t top, bottom, rim, ink;
  double rimAlpha;
};
struct Palette {
  uint32_t tintTop, tintBottom, band;
  Look plain, lit, hover;
  uint32_t quickTint, autoTint;  // plain tabs of the quick-save and automatic-save pages
};

const Palette kSavePalette{0x101830, 0x1C1430, 0x2A3864,
                           {0x2C3A66, 0x1A2444, 0xDDE6FF, 0xC8D4F4, 0.45},
                           {0xF0B04A, 0xC0701C, 0xFFF0C8, 0xFFFFFF, 0.95},
                           {0x5A78C8, 0x3A56A0, 0xFFFFFF, 0xFFFFFF, 0.85},
                           0x5A3A20, 0x3A2A50};
const Palette kLoadPalette{0x0C2428, 0x0C1A26, 0x1C4A50,
                           {0x1F4A52, 0x12303A, 0xD0F4EC, 0xBCE8DC, 0.45},
                           {0x4CCFA4, 0x1F8A6A, 0xE8FFF4, 0xFFFFFF, 0.95},
                           {0x3C8CA8, 0x26607A, 0xFFFFFF, 0xFFFFFF, 0.85},
                           0x5A3A20, 0x3A2A50};

// A rounded pad filling a rectangle less a margin, in one look (fill overridden when given).
void Pad(Canvas& c, const Box& r, const Look& look, double inset, double radius, uint32_t fillTop = 0, uint32_t fillBottom = 0) {
  const Box pad{r.x0 + inset, r.y0 + inset, r.x1 - inset, r.y1 - inset};
  const Shape body = RoundedBox(pad, radius);
  const uint32_t top = fillTop != 0 ? fillTop : look.top;
  const uint32_t bottom = fillBottom != 0 ? fillBottom : look.bottom;
  c.Fill(body, r, Linear({0, pad.y0}, {0, pad.y1}, {{0, Hex(top, 0.94)}, {1, Hex(bottom, 0.94)}}));
  c.Fill(Subtract(body, RoundedBox({pad.x0 + 1.4, pad.y0 + 1.4, pad.x1 - 1.4, pad.y1 - 1.4}, radius - 1.4)), r,
         Hex(look.rim, look.rimAlpha));
  // A soft highlight on the upper half.
  c.Fill(RoundedBox({pad.x0 + 4, pad.y0 + 3, pad.x1 - 4, (pad.y0 + pad.y1) / 2}, radius - 3), r,
         Linear({0, pad.y0}, {0, (pad.y0 + pad.y1) / 2}, {{0, Hex(0xFFFFFF, 0.16)}, {1, Hex(0xFFFFFF, 0)}}));
}

// The icons of the buttons, centred on (ox, oy), about 26 pixels high at k = 1.
enum class Icon { kSave, kLoad, kCopy, kMove, kDelete, kBack };

void DrawIcon(Canvas& c, Icon icon, double ox, double oy, const Colour& ink, const Box& bounds, double k = 1) {
  // The shapes are drawn round (0, 0) and placed at (ox, oy), k times their size.
  const double cx = 0, cy = 0;
  const auto fill = [&](const Shape& shape, const Colour& colour) {
    c.Fill([=](double x, double y) { return shape((x - ox) / k, (y - oy) / k) * k; }, bounds, colour);
  };
  switch (icon) {
    case Icon::kSave:  // a disk with its label and shutter
      fill(Subtract(Subtract(Polygon({{cx - 11, cy - 11}, {cx + 7, cy - 11}, {cx + 11, cy - 7}, {cx + 11, cy + 11},
                                         {cx - 11, cy + 11}}),
                               RoundedBox({cx - 7, cy + 2, cx + 7, cy + 8}, 1)),
                      RoundedBox({cx - 5, cy - 11, cx + 4, cy - 4}, 0.5)),
             ink);
      fill(RoundedBox({cx + 0.5, cy - 10, cx + 2.5, cy - 5.5}, 0.5), ink);
      break;
    case Icon::kLoad:  // an open folder
      fill(Union(RoundedBox({cx - 12, cy - 6, cx + 10, cy + 10}, 2), RoundedBox({cx - 12, cy - 10, cx - 2, cy - 4}, 2)),
             ink);
      fill(Polygon({{cx - 8, cy - 1}, {cx + 14, cy - 1}, {cx + 10, cy + 10}, {cx - 12, cy + 10}}),
             Shade(ink, 0.78));
      break;
    case Icon::kCopy:  // two sheets
      fill(Subtract(RoundedBox({cx - 11, cy - 11, cx + 4, cy + 6}, 2), RoundedBox({cx - 8.6, cy - 8.6, cx + 1.6, cy + 3.6}, 1)),
             ink);
      fill(RoundedBox({cx - 4, cy - 4, cx + 11, cy + 12}, 2), ink);
      break;
    case Icon::kMove:  // an arrow into a sheet
      fill(Subtract(RoundedBox({cx - 2, cy - 11, cx + 12, cy + 11}, 2), RoundedBox({cx + 0.4, cy - 8.6, cx + 9.6, cy + 8.6}, 1)),
             ink);
      fill(Capsule({cx - 13, cy}, {cx + 2, cy}, 1.8), ink);
      fill(Polygon({{cx, cy - 6}, {cx + 7, cy}, {cx, cy + 6}}), ink);
      break;
    case Icon::kDelete:  // a bin with its lid
      fill(Polygon({{cx - 9, cy - 6}, {cx + 9, cy - 6}, {cx + 7, cy + 12}, {cx - 7, cy + 12}}), ink);
      fill(Capsule({cx - 11, cy - 9}, {cx + 11, cy - 9}, 1.6), ink);
      fill(Capsule({cx - 3, cy - 12}, {cx + 3, cy - 12}, 1.4), ink);
      for (int i = -1; i <= 1; ++i) fill(Capsule({cx + 4.0 * i, cy - 2}, {cx + 3.4 * i, cy + 8}, 0.9), Hex(0x000000, 0.35));
      break;
    case Icon::kBack: {  // a U-turn arrow: out to the right, round, and back with its head on the left
      const Shape ring = [=](double x, double y) { return std::abs(std::hypot(x - cx - 1, y - cy - 1) - 8) - 1.9; };
      const Shape rightHalf = [=](double x, double) { return cx + 1 - x; };
      fill(Union(Intersect(ring, rightHalf),
                   Union(Capsule({cx - 6, cy - 7}, {cx + 1, cy - 7}, 1.9), Capsule({cx - 9, cy + 9}, {cx + 1, cy + 9}, 1.9))),
             ink);
      fill(Polygon({{cx - 5, cy - 14}, {cx - 5, cy}, {cx - 13, cy - 7}}), ink);
      break;
    }
  }
}

// A tab or button in one look.
void Tab(Canvas& c, int page, const Look& look, const Palette& palette, bool plain) {
  const double x = kTabX + (page - 1) * kTabStep, y = kTabY;
  const Box r{x, y, x + kTabW, y + kTabH};
  uint32_t top = 0;
  if (plain && page == kQuickSavePage) top = palette.quickTint;
  if (plain && page == kAutoSavePage) top = palette.autoTint;
  Pad(c, r, look, 3, 9, top, top != 0 ? look.bottom : 0);
  const Colour ink = Hex(look.ink);
  const std::string number = std::to_string(page);
  const bool tagged = page == kQuickSavePage || page == kAutoSavePage;
  StrokeText(c, number, x + kTabW / 2.0, y + kTabH / 2.0, 3.0, 1.5, ink);
  if (tagged) {
    // The quick-save page is tagged Q, the automatic-save page A, on a badge at the pad's corner.
    const Point centre{x + kTabW - 8, y + 9};
    c.Fill(Circle(centre, 7), r, Hex(0xFFD870));
    StrokeText(c, page == kQuickSavePage ? "Q" : "A", centre.x, centre.y, 1.45, 0.85, Hex(0x3A1E08));
  }
}

void Arrow(Canvas& c, const Box& r, bool left, const Look& look) {
  Pad(c, r, look, 3, 9);
  const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2, s = left ? -1 : 1;
  const Shape arrow = Polygon({{cx - 6 * s, cy - 9}, {cx + 7 * s, cy}, {cx - 6 * s, cy + 9}});
  c.Fill(Grow(arrow, 1), r, Hex(look.ink));
}

void Button(Canvas& c, const Box& r, Icon icon, const std::string& word, const Look& look) {
  Pad(c, r, look, 3, 12);
  const double cy = (r.y0 + r.y1) / 2;
  DrawIcon(c, icon, r.x0 + 27, cy, Hex(look.ink), r);
  DrawTextIn(c, word, {r.x0 + 44, r.y0, r.x1 - 6, r.y1}, 22, Hex(look.ink), true);
}

// Every tab and button in one look: the plain look on the background, the lit or hover look on
// the sheets.
void Controls(Canvas& c, const Look& look, const Palette& palette, bool plain) {
  for (int page = 1; page <= kPages; ++page) Tab(c, page, look, palette, plain);
  Arrow(c, kPrevious, true, look);
  Arrow(c, kNext, false, look);
  Button(c, kSaveMode, Icon::kSave, "セーブ", look);
  Button(c, kLoadMode, Icon::kLoad, "ロード", look);
  Button(c, kCopy, Icon::kCopy, "コピー", look);
  Button(c, kMove, Icon::kMove, "移動", look);
  Button(c, kDelete, Icon::kDelete, "削除", look);
  Button(c, kBack, Icon::kBack, "もどる", look);
}

// The screen's background: the game shows through a tinted veil; a band behind the tabs with the
// mode's name, a band behind the buttons.
Canvas Background(int width, int height, bool save) {
  const Palette& palette = save ? kSavePalette : kLoadPalette;
  Canvas c(width, height);
  const double w = width, h = height;
  c.FillAll(Linear({0, 0}, {0, h}, {{0, Hex(palette.tintTop, 0.84)}, {1, Hex(palette.tintBottom, 0.88)}}));
  const Box all{0, 0, w, h};
  const Box top{24, 26, w - 24, 94}, foot{24, 644, w - 24, 706};
  for (const Box& band : {top, foot}) {
    c.Fill(RoundedBox(band, 16), all, Hex(palette.band, 0.55));
    c.Fill(Subtract(RoundedBox(band, 16), RoundedBox({band.x0 + 1.2, band.y0 + 1.2, band.x1 - 1.2, band.y1 - 1.2}, 14.8)),
           all, Hex(palette.plain.rim, 0.25));
  }
  // The mode's icon at the top left and its name at the top right.
  const Colour ink = Hex(palette.lit.top);
  DrawIcon(c, save ? Icon::kSave : Icon::kLoad, 100, 60, ink, {40, 30, 170, 90}, 1.5);
  DrawText(c, save ? "セーブ" : "ロード", 1240, 38, 40, ink, Align::Right, Hex(0x000000, 0.6), 2, true);
  // A faint line between the two columns of slots.
  c.Fill(RoundedBox({w / 2 - 0.6, 118, w / 2 + 0.6, 636}, 0.6), all, Hex(palette.plain.rim, 0.14));
  Controls(c, palette.plain, palette, true);
  return c;
}

Canvas Sheet(int width, int height, const Look& look, const Palette& palette) {
  Canvas c(width, height);
  Controls(c, look, palette, false);
  return c;
}

// A slot's frame: a dark pane with a well for the thumbnail and a line under the date row.
Canvas SlotFrame(bool hovered, const Palette& palette) {
  Canvas c(kSlotW, kSlotH);
  const Box all{0, 0, kSlotW, kSlotH};
  const Box pane{4, 4, kSlotW - 4.0, kSlotH - 4.0};
  if (hovered) c.Fill(Grow(RoundedBox(pane, 12), 3), all, Hex(palette.lit.top, 0.35));
  c.Fill(RoundedBox(pane, 12), all,
         Linear({0, pane.y0}, {kSlotW, pane.y1},
                hovered ? std::vector<std::pair<double, Colour>>{{0, Hex(palette.hover.top, 0.92)}, {1, Hex(palette.hover.bottom, 0.92)}}
                        : std::vector<std::pair<double, Colour>>{{0, Hex(palette.plain.top, 0.92)}, {1, Hex(palette.plain.bottom, 0.94)}}));
  const Colour rim = hovered ? Hex(palette.lit.top, 0.95) : Hex(palette.plain.rim, 0.40);
  c.Fill(Subtract(RoundedBox(pane, 12), RoundedBox({pane.x0 + 1.5, pane.y0 + 1.5, pane.x1 - 1.5, pane.y1 - 1.5}, 10.5)), all, rim);
  // The thumbnail's well, with a faint picture mark that an empty slot shows.
  const Box well{kThumbnailWell.x0 - 2, kThumbnailWell.y0 - 2, kThumbnailWell.x1 + 2, kThumbnailWell.y1 + 2};
  c.Fill(RoundedBox(well, 3), all, Hex(0x060A14, 0.75));
  const double mx = (well.x0 + well.x1) / 2, my = (well.y0 + well.y1) / 2;
  c.Fill(Polygon({{mx - 22, my + 12}, {mx - 6, my - 6}, {mx + 4, my + 4}, {mx + 10, my - 2}, {mx + 22, my + 12}}), all,
         Hex(palette.plain.rim, 0.16));
  c.Fill(Circle({mx + 12, my - 10}, 4), all, Hex(palette.plain.rim, 0.16));
  c.Fill(RoundedBox({150, kRuleY, kSlotW - 20.0, kRuleY + 1}, 0.5), all, Hex(palette.plain.rim, hovered ? 0.45 : 0.22));
  return c;
}

// The newest save's badge: "NEW" on a gold tag.
Canvas LatestMarker() {
  Canvas c(56, 24);
  const Box all{0, 0, 56, 24};
  const Shape tag = RoundedBox({1, 1, 55, 23}, 11);
  c.Fill(tag, all, Linear({0, 1}, {0, 23}, {{0, Hex(0xFFD870)}, {1, Hex(0xE0962A)}}));
  c.Fill(Subtract(tag, RoundedBox({2.2, 2.2, 53.8, 21.8}, 9.8)), all, Hex(0xFFF4D0, 0.9));
  StrokeText(c, "NEW", 28, 12, 2.0, 1.15, Hex(0x3A1E08));
  return c;
}

}  // namespace

void AddSaveScreenPictures(std::vector<Picture>& out, int width, int height) {
  for (const bool save : {true, false}) {
    const Palette& palette = save ? kSavePalette : kLoadPalette;
    const std::string prefix = save ? "sys_sv" : "sys_ld";
    out.push_back({prefix + "1", Background(width, height, save), true});
    out.push_back({prefix + "2", Sheet(width, height, palette.lit, palette), true});
    out.push_back({prefix + "_on", Sheet(width, height, palette.hover, palette), true});
    out.push_back({prefix + "3", SlotFrame(false, palette), true});
    out.push_back({prefix + "4", SlotFrame(true, palette), true});
  }
  out.push_back({"sys_sv_latest", LatestMarker(), true});
}

}  // namespace demo_art
