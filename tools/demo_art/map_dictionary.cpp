// The map screen's and the dictionary's pictures. The map: a parchment base "sys_cs_base", the
// three destination cards with their names (river, park, station; the station also closed,
// greyed with a lock),
// their golden hover frames and the progress marks (a plain bead, a star for the milestones, and
// the lit forms that blink for a new visit). The dictionary: an open book "sys_mp_base" whose
// left page frames the entry picture and whose right page holds the text on a dark slate, its buttons with their
// lit forms, the scroll bar with its cursor, and the entry pictures "dic_001".."dic_004".
#include <cmath>
#include <string>

#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

constexpr int kCardWidth = 424;
constexpr int kCardHeight = 232;

Canvas MapBase(int width, int height) {
  Canvas c(width, height);
  c.FillAll([&](double x, double y) {
    const double n = Fractal(x / 120, y / 120, 21, 4);
    const double edge = std::min({x, y, width - x, height - y}) / 90.0;
    return Shade(Mix(Hex(0xF1E2BE), Hex(0xE0C995), n), 0.78 + 0.22 * std::min(1.0, edge));
  });
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // Dotted paths from a and b down to c.
  for (int i = 0; i < 14; ++i) {
    const double t = i / 13.0;
    c.Fill(Circle({424 + t * 216, 332 + t * 56}, 3), all, Hex(0x9A7A50, 0.7));
    c.Fill(Circle({856 - t * 216, 332 + t * 56}, 3), all, Hex(0x9A7A50, 0.7));
  }
  // A compass rose in the corner.
  const Point rose{1150, 600};
  c.Fill(Circle(rose, 52), all, Hex(0xFFF6DC, 0.6));
  c.Fill(Polygon({{rose.x, rose.y - 48}, {rose.x + 10, rose.y}, {rose.x, rose.y + 48}, {rose.x - 10, rose.y}}), all,
         Hex(0x8A5A3A));
  c.Fill(Polygon({{rose.x - 48, rose.y}, {rose.x, rose.y - 10}, {rose.x + 48, rose.y}, {rose.x, rose.y + 10}}), all,
         Hex(0xB08A5A));
  // The rows the marks go on: a faint groove under each card.
  const double rows[3][2] = {{267, 343}, {700, 343}, {483, 631}};
  for (const auto& row : rows) {
    c.Fill(RoundedBox({row[0] - 6, row[1] - 4, row[0] + 32 * 10 - 2, row[1] + 28}, 12), all, Hex(0x8A6A40, 0.18));
  }
  return c;
}

// kind 0 river, 1 park, 2 station; closed: greyed with a lock.
Canvas Card(int kind, bool closed) {
  Canvas c(kCardWidth, kCardHeight);
  const Box all{0, 0, kCardWidth, kCardHeight};
  const Shape card = RoundedBox({6, 6, kCardWidth - 6.0, kCardHeight - 6.0}, 20);
  c.Fill(Grow(card, 3), all, Hex(0x6B4A2A, 0.8));
  const Colour skies[3] = {Hex(0xBFE3F5), Hex(0xD6F0C0), Hex(0xF5D9C8)};
  c.Fill(card, all, Linear({0, 6}, {0, kCardHeight - 6.0}, {{0, skies[kind]}, {1, Shade(skies[kind], 0.85)}}));
  const double cx = kCardWidth / 2.0, cy = kCardHeight / 2.0;
  switch (kind) {
    case 0:
      for (int i = 0; i < 3; ++i) {
        const double y = cy - 20 + i * 34;
        c.Fill(Intersect(card, Below([=](double x) { return y + std::sin(x / 30.0 + i) * 10; })), all,
               Hex(i == 0 ? 0x6FB4E0 : 0x3D86C4, 0.55));
      }
      c.Fill(RoundedBox({cx - 90, cy - 12, cx + 90, cy + 4}, 6), all, Hex(0xA8714A));
      break;
    case 1:
      for (int i = 0; i < 4; ++i) {
        const double x = 80 + i * 90, y = cy - 10 + (i % 2) * 24;
        c.Fill(Capsule({x, y + 20}, {x, y + 60}, 7), all, Hex(0x7A5233));
        c.Fill(Circle({x, y}, 38), all, Radial({x - 10, y - 12}, 46, {{0, Hex(0x8ED06A)}, {1, Hex(0x3E8C3A)}}));
      }
      break;
    default:
      c.Fill(RoundedBox({cx - 110, cy - 40, cx + 110, cy + 70}, 8), all, Hex(0xE8D5C0));
      c.Fill(Polygon({{cx - 130, cy - 36}, {cx, cy - 96}, {cx + 130, cy - 36}}), all, Hex(0xC0504D));
      for (int i = 0; i < 4; ++i) c.Fill(RoundedBox({cx - 90 + i * 48, cy - 14, cx - 60 + i * 48, cy + 16}, 4), all, Hex(0x5B7FA8));
      c.Fill(RoundedBox({cx - 20, cy + 24, cx + 20, cy + 70}, 4), all, Hex(0x7A5233));
      break;
  }
  // The destination's name on a plate along the card's foot.
  const char* names[3] = {"川の橋", "公園", "駅"};
  const Box plate{cx - 90, kCardHeight - 60.0, cx + 90, kCardHeight - 18.0};
  c.Fill(RoundedBox(plate, 12), all, Hex(0x3A2814, 0.85));
  DrawTextIn(c, names[kind], plate, 26, Hex(0xFFF6D8), true);
  if (closed) {
    c.Multiply([](double, double) { return 0.55; });
    c.Fill(card, all, Hex(0x404040, 0.45));
    const Box lock{cx - 34, cy - 10, cx + 34, cy + 46};
    c.Fill(Subtract(Capsule({cx - 18, cy - 22}, {cx + 18, cy - 22}, 22), Capsule({cx - 18, cy - 22}, {cx + 18, cy - 22}, 12)),
           all, Hex(0xD8D8D8));
    c.Fill(RoundedBox(lock, 8), all, Hex(0xE8C860));
    c.Fill(Circle({cx, cy + 14}, 7), all, Hex(0x5A4A20));
  }
  return c;
}

Canvas HoverFrame() {
  Canvas c(kCardWidth, kCardHeight);
  const Box all{0, 0, kCardWidth, kCardHeight};
  c.Fill(Subtract(RoundedBox({2, 2, kCardWidth - 2.0, kCardHeight - 2.0}, 22),
                  RoundedBox({10, 10, kCardWidth - 10.0, kCardHeight - 10.0}, 16)),
         all, Hex(0xF2B233));
  c.Fill(RoundedBox({10, 10, kCardWidth - 10.0, kCardHeight - 10.0}, 16), all, Hex(0xFFF4C0, 0.18));
  return c;
}

// A plain bead or a milestone star, dim or lit.
Canvas Mark(bool milestone, bool lit) {
  Canvas c(24, 24);
  const Box all{0, 0, 24, 24};
  if (milestone) {
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 11.5 : 5.0;
      star.push_back({12 + r * std::cos(a), 12 + r * std::sin(a)});
    }
    c.Fill(Polygon(star), all, Hex(lit ? 0xFFF080 : 0xE0A020));
  } else {
    c.Fill(Circle({12, 12}, 8), all, Radial({9, 9}, 10, {{0, Hex(lit ? 0xFFFFFF : 0x9CC8F0)}, {1, Hex(lit ? 0x80D0FF : 0x2E6CB0)}}));
  }
  return c;
}

Canvas BookBase(int width, int height) {
  Canvas c(width, height);
  c.FillAll([](double x, double y) { return Mix(Hex(0x2A2038), Hex(0x3A2C4A), Fractal(x / 200, y / 200, 31, 3)); });
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  c.Fill(RoundedBox({60, 20, 1220, 700}, 24), all, Hex(0x5A3A22));
  const Paint paper = [](double x, double y) { return Mix(Hex(0xFBF4E2), Hex(0xEFE2C4), Fractal(x / 60, y / 60, 33, 3)); };
  c.Fill(RoundedBox({150, 30, 636, 690}, 10), all, paper);
  c.Fill(RoundedBox({644, 30, 1130, 690}, 10), all, paper);
  c.Fill(Capsule({640, 34}, {640, 686}, 3), all, Hex(0xB89A70));
  // The text window: a dark slate inset in the page, so that the entry's white text reads, with
  // faint ruled lines.
  c.Fill(RoundedBox({664, 58, 1084, 664}, 12), all, Hex(0x8A6A44));
  c.Fill(RoundedBox({668, 62, 1080, 660}, 10), all, Linear({0, 62}, {0, 660}, {{0, Hex(0x2C2A3E)}, {1, Hex(0x221E30)}}));
  for (int i = 1; i <= 19; ++i) c.Fill(Capsule({680, 77 + i * 30.0 - 3}, {1060, 77 + i * 30.0 - 3}, 0.6), all, Hex(0x4A4660));
  // The picture's frame.
  c.Fill(Subtract(RoundedBox({168, 32, 604, 652}, 6), RoundedBox({174, 38, 598, 646}, 4)), all, Hex(0xB89A70));
  return c;
}

// An arrow button: direction -1 left, +1 right.
Canvas ArrowButton(int direction, bool lit) {
  Canvas c(39, 64);
  const Box all{0, 0, 39, 64};
  c.Fill(RoundedBox({2, 2, 37, 62}, 10), all, Hex(lit ? 0xF2B233 : 0x7A5A3A, 0.95));
  const double tip = direction < 0 ? 10 : 29, back = direction < 0 ? 27 : 12;
  c.Fill(Polygon({{back, 18}, {tip, 32}, {back, 46}}), all, Hex(lit ? 0xFFFFFF : 0xF1E2BE));
  return c;
}

Canvas ExitButton(bool lit) {
  Canvas c(77, 60);
  const Box all{0, 0, 77, 60};
  c.Fill(RoundedBox({2, 2, 75, 58}, 14), all, Hex(lit ? 0xF2B233 : 0x7A5A3A, 0.95));
  const Colour ink = Hex(lit ? 0xFFFFFF : 0xF1E2BE);
  c.Fill(Capsule({26, 18}, {51, 42}, 3.5), all, ink);
  c.Fill(Capsule({26, 42}, {51, 18}, 3.5), all, ink);
  return c;
}

// The small up (-1) and down (+1) buttons below the bar.
Canvas StepButton(int direction, bool lit) {
  Canvas c(26, 26);
  const Box all{0, 0, 26, 26};
  c.Fill(RoundedBox({1, 1, 25, 25}, 6), all, Hex(lit ? 0xF2B233 : 0x7A5A3A));
  const double tipY = direction < 0 ? 7 : 19, baseY = direction < 0 ? 18 : 8;
  c.Fill(Polygon({{6, baseY}, {13, tipY}, {20, baseY}}), all, Hex(0xFFFFFF));
  return c;
}

Canvas Bar() {
  Canvas c(12, 510);
  c.Fill(RoundedBox({2, 0, 10, 510}, 4), {0, 0, 12, 510}, Hex(0xB89A70));
  return c;
}

Canvas Cursor() {
  Canvas c(26, 16);
  c.Fill(RoundedBox({1, 1, 25, 15}, 6), {0, 0, 26, 16}, Linear({0, 1}, {0, 15}, {{0, Hex(0xF8D070)}, {1, Hex(0xC08A20)}}));
  return c;
}

// The entry pictures: a river, a park tree, a station and a firefly at night.
Canvas EntryPicture(int n) {
  Canvas c(424, 608);
  const Box all{0, 0, 424, 608};
  const Colour skies[4] = {Hex(0xBFE3F5), Hex(0xD6F0C0), Hex(0xF5D9C8), Hex(0x1C2448)};
  c.FillAll(Linear({0, 0}, {0, 608}, {{0, skies[n - 1]}, {1, Shade(skies[n - 1], 0.8)}}));
  switch (n) {
    case 1:
      c.Fill(Below([](double x) { return 360 + std::sin(x / 50) * 20; }), all, Hex(0x3D86C4));
      c.Fill(Below([](double x) { return 470 + std::sin(x / 40 + 1) * 14; }), all, Hex(0x2E6CA0));
      break;
    case 2:
      c.Fill(Capsule({212, 330}, {212, 540}, 22), all, Hex(0x7A5233));
      c.Fill(Circle({212, 250}, 150), all, Radial({170, 200}, 180, {{0, Hex(0x8ED06A)}, {1, Hex(0x3E8C3A)}}));
      break;
    case 3:
      c.Fill(RoundedBox({72, 260, 352, 520}, 10), all, Hex(0xE8D5C0));
      c.Fill(Polygon({{40, 270}, {212, 150}, {384, 270}}), all, Hex(0xC0504D));
      c.Fill(Circle({212, 220}, 24), all, Hex(0xFFFFFF));
      break;
    default:
      Sequence seq(41);
      for (int i = 0; i < 9; ++i) {
        const Point p{seq.Range(40, 384), seq.Range(120, 540)};
        c.Fill(Circle(p, 26), all, Hex(0xE8FF80, 0.18));
        c.Fill(Circle(p, 6), all, Hex(0xF4FFB0));
      }
      break;
  }
  return c;
}

}  // namespace

void AddMapDictionaryPictures(std::vector<Picture>& out, int width, int height) {
  out.push_back({"sys_cs_base", MapBase(width, height), false});
  out.push_back({"sys_cs_a1", Card(0, false), true});
  out.push_back({"sys_cs_b1", Card(1, false), true});
  out.push_back({"sys_cs_c1", Card(2, false), true});
  out.push_back({"sys_cs_c3", Card(2, true), true});
  for (const char* name : {"sys_cs_a2", "sys_cs_b2", "sys_cs_c2"}) out.push_back({name, HoverFrame(), true});
  out.push_back({"sys_cs_e1", Mark(false, false), true});
  out.push_back({"sys_cs_e2", Mark(false, true), true});
  out.push_back({"sys_cs_d1", Mark(true, false), true});
  out.push_back({"sys_cs_d2", Mark(true, true), true});

  out.push_back({"sys_mp_base", BookBase(width, height), false});
  out.push_back({"sys_mp_bar", Bar(), true});
  out.push_back({"sys_mp_cur", Cursor(), true});
  for (int lit = 0; lit < 2; ++lit) {
    const std::string n = lit ? "2" : "1";
    out.push_back({"sys_mp_back" + n, ArrowButton(-1, lit), true});
    out.push_back({"sys_mp_next" + n, ArrowButton(+1, lit), true});
    out.push_back({"sys_mp_exit" + n, ExitButton(lit), true});
    out.push_back({"sys_mp_up" + n, StepButton(-1, lit), true});
    out.push_back({"sys_mp_down" + n, StepButton(+1, lit), true});
  }
  for (int n = 1; n <= 4; ++n) out.push_back({"dic_00" + std::to_string(n), EntryPicture(n), false});
}

}  // namespace demo_art
