// The log window's pictures: a dark translucent page over the whole screen, the scroll track
// and thumb, the up and down arrows and the voice-replay speaker, each part in a normal and a
// lit form. Sizes match the demo's backlog layout (bar at 1180, 80; rows 40 pixels apart).
#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

Canvas Base(int width, int height) {
  Canvas c(width, height);
  const Box all{0, 0, static_cast<double>(width), static_cast<double>(height)};
  c.FillAll(Linear({0, 0}, {0, static_cast<double>(height)}, {{0, Hex(0x101A33, 0.88)}, {1, Hex(0x1C1830, 0.92)}}));
  c.Fill(Subtract(RoundedBox({60, 60, width - 60.0, height - 40.0}, 18), RoundedBox({62, 62, width - 62.0, height - 42.0}, 16)),
         all, Hex(0x8FA6E0, 0.6));
  return c;
}

Canvas Track() {
  Canvas c(40, 680);
  c.Fill(RoundedBox({14, 44, 26, 636}, 6), {0, 0, 40, 680}, Hex(0x2C3A66, 0.9));
  return c;
}

Canvas Thumb() {
  Canvas c(40, 60);
  c.Fill(RoundedBox({6, 2, 34, 58}, 10), {0, 0, 40, 60}, Linear({0, 0}, {40, 0}, {{0, Hex(0x9AB4F0)}, {1, Hex(0x5A78C8)}}));
  return c;
}

Canvas Arrow(bool up, bool lit) {
  Canvas c(40, 40);
  const Box all{0, 0, 40, 40};
  c.Fill(Circle({20, 20}, 18), all, Hex(lit ? 0xE8A23A : 0x3A56A0, 0.95));
  const double tip = up ? 10 : 30, foot = up ? 27 : 13;
  c.Fill(Polygon({{20, tip}, {30, foot}, {10, foot}}), all, Hex(0xFFFFFF));
  return c;
}

Canvas Speaker(bool lit) {
  Canvas c(40, 36);
  const Box all{0, 0, 40, 36};
  const Colour ink = lit ? Hex(0xFFC65A) : Hex(0xC8D4F4);
  c.Fill(Polygon({{6, 13}, {13, 13}, {22, 5}, {22, 31}, {13, 23}, {6, 23}}), all, ink);
  c.Fill(Subtract(Circle({22, 18}, 12), Circle({22, 18}, 9.5)), {25, 4, 40, 32}, ink);
  if (lit) c.Fill(Subtract(Circle({22, 18}, 17), Circle({22, 18}, 14.5)), {28, 0, 40, 36}, ink);
  return c;
}

}  // namespace

void AddBacklogParts(std::vector<Picture>& out, int width, int height) {
  out.push_back({"sys_bl_base", Base(width, height), true});
  out.push_back({"sys_bl_bar", Track(), true});
  out.push_back({"sys_bl_cur", Thumb(), true});
  out.push_back({"sys_bl_up1", Arrow(true, false), true});
  out.push_back({"sys_bl_up2", Arrow(true, true), true});
  out.push_back({"sys_bl_down1", Arrow(false, false), true});
  out.push_back({"sys_bl_down2", Arrow(false, true), true});
  out.push_back({"sys_bl_vr1", Speaker(false), true});
  out.push_back({"sys_bl_vr2", Speaker(true), true});
}

}  // namespace demo_art
