// Scene objects and full-screen overlays.
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas Star() {
  Canvas c(96, 96);
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5, r = i % 2 == 0 ? 44 : 19;
    points.push_back({48 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  c.Fill(Circle({48, 50}, 46), {0, 0, 96, 96}, Radial({48, 50}, 46, {{0, Hex(0xFFF2A8, 0.5)}, {1, Hex(0xFFF2A8, 0)}}));
  c.Fill(Grow(Polygon(points), 2), {0, 0, 96, 96}, Radial({40, 38}, 50, {{0, Hex(0xFFFBD8)}, {0.6, Hex(0xFFD24A)}, {1, Hex(0xE89A1C)}}));
  return c;
}

Canvas Heart() {
  Canvas c(96, 96);
  Shape heart = Union(Union(Circle({33, 36}, 22), Circle({63, 36}, 22)),
                      Polygon({{13, 44}, {83, 44}, {48, 84}}));
  c.Fill(Grow(heart, 1), {0, 0, 96, 96}, Radial({36, 30}, 60, {{0, Hex(0xFFB3C6)}, {1, Hex(0xE0385F)}}));
  c.Fill(Ellipse({32, 30}, 9, 5), {0, 0, 96, 96}, Hex(0xFFFFFF, 0.6));
  return c;
}

Canvas Note() {
  Canvas c(80, 110);
  const Colour ink = Hex(0x3D4C9A);
  const Box all{0, 0, 80, 110};
  c.Fill(Ellipse({24, 88}, 17, 12), all, ink);
  c.Fill(Ellipse({62, 78}, 15, 11), all, ink);
  c.Fill(Capsule({39, 88}, {39, 16}, 3), all, ink);
  c.Fill(Capsule({75, 78}, {75, 8}, 3), all, ink);
  c.Fill(Polygon({{37, 12}, {78, 2}, {78, 18}, {37, 28}}), all, ink);
  return c;
}

Canvas Bubble() {
  Canvas c(240, 150);
  const Box all{0, 0, 240, 150};
  Shape body = Union(RoundedBox({6, 6, 234, 112}, 34), Polygon({{60, 100}, {100, 100}, {48, 146}}));
  c.Fill(Grow(body, 3), all, Hex(0x5A4B7A));
  c.Fill(body, all, Linear({0, 6}, {0, 112}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xEDE8F7)}}));
  for (int i = 0; i < 3; ++i) c.Fill(Circle({84.0 + i * 36, 59}, 9), all, Hex(0x8D7BB8));
  return c;
}

Canvas Leaf() {
  Canvas c(90, 60);
  const Box all{0, 0, 90, 60};
  Shape leaf = Intersect(Circle({45, 80}, 62), Circle({45, -20}, 62));
  c.Fill(leaf, all, Linear({10, 30}, {80, 30}, {{0, Hex(0xE98B3A)}, {1, Hex(0xC0462B)}}));
  c.Fill(Capsule({12, 30}, {78, 30}, 1.2), all, Hex(0x8A2E1C));
  return c;
}

Canvas Vignette(int W, int H) {
  Canvas c(W, H);
  c.FillAll([=](double x, double y) {
    const double dx = (x - W / 2.0) / (W * 0.62), dy = (y - H / 2.0) / (H * 0.62);
    const double d = std::clamp(std::hypot(dx, dy), 0.0, 1.2);
    Colour col = Hex(0x120A1E);
    col.a = std::clamp((d - 0.55) * 1.5, 0.0, 0.78);
    return col;
  });
  return c;
}

Canvas Sunbeams(int W, int H) {
  Canvas c(W, H);
  c.FillAll([=](double x, double y) {
    const double a = std::atan2(y + 200, x - W * 0.15);
    const double beam = std::pow(0.5 + 0.5 * std::sin(a * 23.0), 6);
    const double fade = std::clamp(1.0 - std::hypot(x - W * 0.15, y + 200) / (W * 1.1), 0.0, 1.0);
    Colour col = Hex(0xFFF4D0);
    col.a = 0.42 * beam * fade;
    return col;
  });
  return c;
}

}  // namespace

void AddProps(std::vector<Picture>& out, int W, int H) {
  out.push_back({"obj_star", Star(), true});
  out.push_back({"obj_heart", Heart(), true});
  out.push_back({"obj_note", Note(), true});
  out.push_back({"obj_bubble", Bubble(), true});
  out.push_back({"obj_leaf", Leaf(), true});
  out.push_back({"ovl_vignette", Vignette(W, H), true});
  out.push_back({"ovl_sunbeam", Sunbeams(W, H), true});
}

}  // namespace demo_art
