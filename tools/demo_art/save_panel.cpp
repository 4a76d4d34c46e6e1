// The confirmation panel's pictures for the save screen's questions, when no other part of the
// generator has drawn them: the panel and its YES, NO and OK buttons, plain and lit. The engine
// sizes the buttons' click areas from these pictures, so the sizes are the panel's own (a 520 x
// 200 panel, 112 x 40 buttons); pictures already in the list are kept.
#include <algorithm>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 40;

Canvas Panel() {
  Canvas c(520, 200);
  const Box all{0, 0, 520, 200};
  const Shape panel = RoundedBox({6, 6, 514, 194}, 18);
  c.Fill(Grow(panel, 3), all, Hex(0xD8E4FF, 0.7));
  c.Fill(panel, all, Linear({0, 6}, {0, 194}, {{0, Hex(0x24325A, 0.96)}, {1, Hex(0x101830, 0.96)}}));
  return c;
}

// kind 0 YES (a ring), 1 NO (a cross), 2 OK (a tick).
Canvas Button(int kind, bool lit) {
  Canvas c(kButtonWidth, kButtonHeight);
  const Box all{0, 0, kButtonWidth, kButtonHeight};
  const Shape body = RoundedBox({2, 2, kButtonWidth - 2.0, kButtonHeight - 2.0}, 12);
  c.Fill(Grow(body, 1.5), all, Hex(lit ? 0xFFE8A0 : 0xA8B8E0, 0.9));
  c.Fill(body, all, Hex(lit ? 0x5A4C98 : 0x2E3C6A));
  const Colour ink = Hex(lit ? 0xFFFFFF : 0xDCE6FF);
  const double cx = kButtonWidth / 2.0, cy = kButtonHeight / 2.0;
  if (kind == 0) {
    c.Fill(Subtract(Circle({cx, cy}, 11), Circle({cx, cy}, 7.5)), all, ink);
  } else if (kind == 1) {
    c.Fill(Union(Capsule({cx - 9, cy - 9}, {cx + 9, cy + 9}, 2), Capsule({cx - 9, cy + 9}, {cx + 9, cy - 9}, 2)), all, ink);
  } else {
    c.Fill(Union(Capsule({cx - 10, cy}, {cx - 3, cy + 8}, 2), Capsule({cx - 3, cy + 8}, {cx + 11, cy - 9}, 2)), all, ink);
  }
  return c;
}

}  // namespace

void AddMissingPanelPictures(std::vector<Picture>& out) {
  auto add = [&](const std::string& name, const Canvas& canvas) {
    const bool present = std::any_of(out.begin(), out.end(), [&](const Picture& p) { return p.name == name; });
    if (!present) out.push_back({name, canvas, true});
  };
  add("sys_panel", Panel());
  const char* names[3] = {"sys_panel_y", "sys_panel_n", "sys_panel_o"};
  for (int kind = 0; kind < 3; ++kind) {
    add(std::string(names[kind]) + "1", Button(kind, false));
    add(std::string(names[kind]) + "2", Button(kind, true));
  }
}

}  // namespace demo_art
