// The confirmation panel's pictures: the panel, and its YES (a ring), NO (a cross) and OK (a
// tick) buttons, each plain and lit for the pointer. The engine writes the question on the panel.
#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 40;

Canvas Panel() {
  Canvas c(520, 200);
  const Box all{0, 0, 520, 200};
  Shape panel = RoundedBox({6, 6, 514, 194}, 18);
  c.Fill(Grow(panel, 3), all, Hex(0xD8E4FF, 0.7));
  c.Fill(panel, all, Linear({0, 6}, {0, 194}, {{0, Hex(0x24325A, 0.96)}, {1, Hex(0x101830, 0.96)}}));
  c.Fill(RoundedBox({24, 14, 496, 44}, 12), all, Linear({0, 14}, {0, 44}, {{0, Hex(0xFFFFFF, 0.10)}, {1, Hex(0xFFFFFF, 0)}}));
  return c;
}

// kind 0 YES, 1 NO, 2 OK.
Canvas Button(int kind, bool lit) {
  Canvas c(kButtonWidth, kButtonHeight);
  const Box all{0, 0, kButtonWidth, kButtonHeight};
  Shape body = RoundedBox({2, 2, kButtonWidth - 2.0, kButtonHeight - 2.0}, 12);
  c.Fill(Grow(body, 1.5), all, Hex(lit ? 0xFFE8A0 : 0xA8B8E0, 0.9));
  c.Fill(body, all,
         Linear({0, 2}, {0, kButtonHeight - 2.0},
                lit ? std::vector<std::pair<double, Colour>>{{0, Hex(0x7A6AB8)}, {1, Hex(0x4A3C80)}}
                    : std::vector<std::pair<double, Colour>>{{0, Hex(0x3A4A7A)}, {1, Hex(0x22305A)}}));
  const Colour ink = Hex(lit ? 0xFFFFFF : 0xDCE6FF);
  const double cx = kButtonWidth / 2.0, cy = kButtonHeight / 2.0;
  switch (kind) {
    case 0: c.Fill(Subtract(Circle({cx, cy}, 11), Circle({cx, cy}, 7.5)), all, ink); break;
    case 1:
      c.Fill(Capsule({cx - 9, cy - 9}, {cx + 9, cy + 9}, 2), all, ink);
      c.Fill(Capsule({cx - 9, cy + 9}, {cx + 9, cy - 9}, 2), all, ink);
      break;
    default:
      c.Fill(Capsule({cx - 10, cy}, {cx - 3, cy + 8}, 2), all, ink);
      c.Fill(Capsule({cx - 3, cy + 8}, {cx + 11, cy - 9}, 2), all, ink);
      break;
  }
  return c;
}

}  // namespace

void AddPanelPictures(std::vector<Picture>& out) {
  out.push_back({"sys_panel", Panel(), true});
  const char* names[3] = {"sys_panel_y", "sys_panel_n", "sys_panel_o"};
  for (int kind = 0; kind < 3; ++kind) {
    out.push_back({std::string(names[kind]) + "1", Button(kind, false), true});
    out.push_back({std::string(names[kind]) + "2", Button(kind, true), true});
  }
}

}  // namespace demo_art
