// The choice demo's pictures: a town map for the click map (its plain and its lit form, which
// the regions are cut from) and the choice buttons with their hover look.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

// A rectangle of the 1280 x 720 map at another screen size.
Box Scaled(const Box& b, int width, int height) {
  const double sx = width / 1280.0, sy = height / 720.0;
  return {b.x0 * sx, b.y0 * sy, b.x1 * sx, b.y1 * sy};
}

// The river's middle line: it winds from the top left to the bottom right.
double RiverY(double x, double w, double h) { return h * 0.22 + x * 0.42 * h / 720 + std::sin(x / w * 7.0) * h * 0.07; }

void PaintLand(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.FillAll([&](double x, double y) {
    const double n = Fractal(x / 90, y / 90, 7, 4);
    return Mix(Hex(0xCFE3A4), Hex(0xA9CC83), n);
  });
  auto riverY = [&](double x) { return RiverY(x, w, h); };
  Shape river = Intersect(Below([&](double x) { return riverY(x) - 26; }), Above([&](double x) { return riverY(x) + 26; }));
  c.Fill(Grow(river, 6), {0, 0, w, h}, Hex(0xE9E0B8));
  c.Fill(river, {0, 0, w, h}, Linear({0, 0}, {w, h}, {{0, Hex(0x6FB4E0)}, {1, Hex(0x3D86C4)}}));
  // Paths.
  c.Fill(Capsule({0.08 * w, 0.85 * h}, {0.52 * w, 0.62 * h}, 7), {0, 0, w, h}, Hex(0xEADCB2));
  c.Fill(Capsule({0.52 * w, 0.62 * h}, {0.82 * w, 0.36 * h}, 7), {0, 0, w, h}, Hex(0xEADCB2));
}

// A wooden bridge across the river, with ripples on the water beside it.
void PaintBridge(Canvas& c, const Box& f) {
  const double cx = (f.x0 + f.x1) / 2 - 40 * c.width() / 1280, cy = RiverY(cx, c.width(), c.height());
  const Box all{f.x0, f.y0, f.x1, f.y1};
  c.Fill(RoundedBox({cx - 24, cy - 64, cx + 24, cy + 64}, 10), all, Hex(0xA8714A));
  for (int i = 0; i < 6; ++i) {
    c.Fill(Capsule({cx - 22, cy - 55 + i * 22}, {cx + 22, cy - 55 + i * 22}, 2), all, Hex(0x7E4F2F));
  }
  c.Fill(Capsule({cx - 26, cy - 68}, {cx - 26, cy + 68}, 3), all, Hex(0x6B4226));
  c.Fill(Capsule({cx + 26, cy - 68}, {cx + 26, cy + 68}, 3), all, Hex(0x6B4226));
  for (int i = 0; i < 2; ++i) {
    const double x = cx - 110 + i * 190;
    c.Fill(Ellipse({x, RiverY(x, c.width(), c.height())}, 22, 6), all, Hex(0xFFFFFF, 0.5));
  }
}

void PaintPark(Canvas& c, const Box& f) {
  const Box all{f.x0, f.y0, f.x1, f.y1};
  Sequence seq(11);
  // Trees on the bank below the river.
  for (int i = 0; i < 8; ++i) {
    const double x = seq.Range(f.x0 + 50, f.x1 - 50);
    const double top = RiverY(x, c.width(), c.height()) + 70;
    const double y = seq.Range(std::min(top, f.y1 - 150), f.y1 - 140);
    c.Fill(Ellipse({x + 6, y + 30}, 30, 10), all, Hex(0x5E8A45, 0.5));
    c.Fill(Capsule({x, y + 10}, {x, y + 32}, 5), all, Hex(0x7A5233));
    c.Fill(Circle({x, y}, 28), all, Radial({x - 8, y - 10}, 36, {{0, Hex(0x8ED06A)}, {1, Hex(0x3E8C3A)}}));
  }
  const double cx = (f.x0 + f.x1) / 2 + 40, cy = f.y1 - 60;
  c.Fill(Ellipse({cx, cy}, 80, 30), all, Hex(0x7CC4E8));
}

void PaintStation(Canvas& c, const Box& f) {
  const Box all{f.x0, f.y0, f.x1, f.y1};
  const double cx = (f.x0 + f.x1) / 2, cy = (f.y0 + f.y1) / 2;
  c.Fill(Capsule({f.x0 + 10, cy + 90}, {f.x1 - 10, cy + 90}, 6), all, Hex(0x6C6C78));
  c.Fill(Capsule({f.x0 + 10, cy + 110}, {f.x1 - 10, cy + 110}, 6), all, Hex(0x6C6C78));
  c.Fill(RoundedBox({cx - 110, cy - 70, cx + 110, cy + 60}, 8), all, Hex(0xE8D5C0));
  c.Fill(Polygon({{cx - 130, cy - 66}, {cx, cy - 130}, {cx + 130, cy - 66}}), all, Hex(0xC0504D));
  for (int i = 0; i < 4; ++i) c.Fill(RoundedBox({cx - 90 + i * 48, cy - 40, cx - 60 + i * 48, cy - 6}, 4), all, Hex(0x5B7FA8));
  c.Fill(RoundedBox({cx - 22, cy + 10, cx + 22, cy + 60}, 4), all, Hex(0x7A5233));
  c.Fill(Circle({cx, cy - 90}, 14), all, Hex(0xFFFFFF));
}

// A golden frame around a place, for the lit form.
void PaintHighlight(Canvas& c, const Box& f) {
  const Box all{f.x0, f.y0, f.x1, f.y1};
  c.Fill(RoundedBox({f.x0 + 4, f.y0 + 4, f.x1 - 4, f.y1 - 4}, 24), all, Hex(0xFFF4C0, 0.2));
  c.Fill(Subtract(RoundedBox({f.x0 + 4, f.y0 + 4, f.x1 - 4, f.y1 - 4}, 24),
                  RoundedBox({f.x0 + 12, f.y0 + 12, f.x1 - 12, f.y1 - 12}, 18)),
         all, Hex(0xF2B233));
}

Canvas ChoiceButton(bool hover) {
  Canvas c(520, 52);
  const Box all{0, 0, 520, 52};
  // The hovered button is lit from within and rimmed in gold; its text stays light (text colour 3),
  // so the glyphs' dark outline still frames them.
  const Colour top = hover ? Hex(0x5A6FB0, 0.95) : Hex(0x2B3558, 0.85);
  const Colour bottom = hover ? Hex(0x34457E, 0.95) : Hex(0x1A2038, 0.85);
  c.Fill(RoundedBox({2, 2, 518, 50}, 22), all, hover ? Hex(0xFFD060) : Hex(0xAEB8E0));
  c.Fill(RoundedBox({5, 5, 515, 47}, 19), all, Linear({0, 5}, {0, 47}, {{0, top}, {1, bottom}}));
  return c;
}

}  // namespace

void AddClickMapPictures(std::vector<Picture>& out, int width, int height) {
  // The three places, framed as the click map's regions in "_MAP" frame them.
  const Box frames[3] = {Scaled({80, 120, 460, 400}, width, height), Scaled({520, 300, 860, 640}, width, height),
                         Scaled({900, 100, 1220, 420}, width, height)};
  Canvas plain(width, height);
  PaintLand(plain);
  PaintBridge(plain, frames[0]);
  PaintPark(plain, frames[1]);
  PaintStation(plain, frames[2]);
  Canvas lit = plain;
  lit.Multiply([](double, double) { return 1.06; });
  for (const Box& f : frames) PaintHighlight(lit, f);
  out.push_back({"cm_town", plain, false});
  out.push_back({"cm_town_hi", lit, false});
  out.push_back({"sys_sel", ChoiceButton(false), true});
  out.push_back({"sys_sel2", ChoiceButton(true), true});
}

}  // namespace demo_art
