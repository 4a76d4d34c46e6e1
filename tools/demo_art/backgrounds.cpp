/*
 * Paints the demo game's background pictures procedurally onto canvases. Each picture is built
 * from shapes filled with paints (flat colours, gradients or per-pixel lambdas), drawn back to
 * front so later fills cover earlier ones. Scatter positions come from a Sequence with a fixed
 * seed and textures from Hash and Fractal, so every run yields the same pictures. Screen-size
 * scenes take the width and height, the park props have fixed sizes, and AddBackgrounds lists them
 * all with their names and alpha flags.
 */
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

constexpr double kPi = 3.14159265358979323846;


// Soft cloud: a cluster of circles, lit from above.
void DrawCloud(Canvas& c, double x, double y, double scale, uint32_t seed) {
  // Seeds are fixed per call, so each cloud keeps its shape from run to run.
  Sequence s(seed);
  Shape cloud = Ellipse({x, y + 18 * scale}, 110 * scale, 26 * scale);
  for (int i = 0; i < 6; ++i) {
    // Bumps reach at most 85 + 48 = 133 units from x, inside the ±170 box of the fill below.
    const double cx = x + s.Range(-85, 85) * scale;
    const double cy = y + s.Range(-20, 10) * scale;
    cloud = Union(cloud, Circle({cx, cy}, s.Range(28, 48) * scale));
  }
  const Box b{x - 170 * scale, y - 80 * scale, x + 170 * scale, y + 60 * scale};
  // The shadow is the same cluster shifted down and right and drawn first at 25% opacity, so the
  // white cloud covers all of it except the offset edge.
  c.Fill(Offset(cloud, 6 * scale, 10 * scale), b, Hex(0x7C9CC4, 0.25));
  c.Fill(cloud, b, Linear({x, y - 60 * scale}, {x, y + 45 * scale}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xD8E4F2)}}));
}

void DrawSky(Canvas& c, double horizon, uint32_t top, uint32_t middle, uint32_t low) {
  // The gradient runs from the top down to horizon. Later hills and scenery cover the sky below
  // that line.
  c.FillAll(Linear({0, 0}, {0, horizon}, {{0, Hex(top)}, {0.6, Hex(middle)}, {1, Hex(low)}}));
}

void DrawSun(Canvas& c, Point p, double r, uint32_t core, uint32_t glow) {
  // The glow disc of four radii fades to transparent at its edge and is drawn before the core, so
  // the core stays fully bright.
  c.Fill(Circle(p, r * 4), {p.x - r * 4, p.y - r * 4, p.x + r * 4, p.y + r * 4},
         Radial(p, r * 4, {{0, Hex(glow, 0.55)}, {0.4, Hex(glow, 0.18)}, {1, Hex(glow, 0)}}));
  c.Fill(Circle(p, r), {p.x - r, p.y - r, p.x + r, p.y + r},
         Radial({p.x - r * 0.3, p.y - r * 0.3}, r * 1.3, {{0, Hex(0xFFFFFF)}, {1, Hex(core)}}));
}

// A rolling hill whose top follows a sum of waves.
void DrawHill(Canvas& c, double base, double amp, double wave, double phase, uint32_t top, uint32_t bottom,
              int seed) {
  auto curve = [=](double x) {
    // Two sine waves add up, with the second at about 2.3 times the frequency and 35% of the
    // amplitude. The top can therefore rise to base − 1.35·amp, just inside the fill box that
    // starts at base − 1.4·amp.
    return base + amp * std::sin(x / wave + phase) + amp * 0.35 * std::sin(x / (wave * 0.43) + phase * 2.1);
  };
  const double H = c.height();
  Paint grass = [=](double x, double y) {
    // t is 0 at base − amp and 1 at the canvas bottom, clamped, so the colour runs from top to
    // bottom over the hill's height.
    const double t = std::clamp((y - (base - amp)) / (H - (base - amp)), 0.0, 1.0);
    Colour col = Mix(Hex(top), Hex(bottom), t);
    return Shade(col, 0.94 + 0.12 * Fractal(x / 40, y / 12, seed, 3));
  };
  c.Fill(Below(curve), {0, base - amp * 1.4, static_cast<double>(c.width()), H}, grass);
}

Canvas Meadow(int W, int H) {
  Canvas c(W, H);
  DrawSky(c, H * 0.62, 0x3C7FD0, 0x86BCEB, 0xD6ECF7);
  DrawSun(c, {W * 0.78, H * 0.2}, 46, 0xFFF1B8, 0xFFE9A0);
  DrawCloud(c, W * 0.18, H * 0.17, 1.0, 11);
  DrawCloud(c, W * 0.52, H * 0.1, 0.7, 12);
  DrawCloud(c, W * 0.36, H * 0.32, 0.5, 13);
  // Hills go from far to near, each lower on the screen and darker, so every one covers the lower
  // part of the one behind it.
  DrawHill(c, H * 0.58, 26, 210, 0.4, 0x8FC7A0, 0x6DA77F, 1);
  DrawHill(c, H * 0.68, 32, 160, 2.1, 0x7DC06A, 0x4E9447, 2);
  DrawHill(c, H * 0.82, 24, 260, 4.0, 0x6BB24F, 0x3E7D33, 3);
  // Flowers scattered over the near hill.
  Sequence s(7);
  for (int i = 0; i < 140; ++i) {
    // Radius scales with y/H, so nearer flowers are larger: at y = 0.8H the radius is between 1.76
    // and 3.6.
    const double x = s.Range(0, W), y = s.Range(H * 0.8, H - 6), r = s.Range(2.2, 4.5) * (y / H);
    const uint32_t colours[] = {0xFFFFFF, 0xFFE36E, 0xF59AC0, 0xC9A6FF};
    // The % 4 keeps the index at 3 or less even if Next returns exactly 1.
    const uint32_t col = colours[static_cast<int>(s.Next() * 4) % 4];
    c.Fill(Circle({x, y}, r), {x - r, y - r, x + r, y + r}, Hex(col));
    c.Fill(Circle({x, y}, r * 0.4), {x - r, y - r, x + r, y + r}, Hex(0xF2B441));
  }
  return c;
}

Canvas Room(int W, int H) {
  Canvas c(W, H);
  const double floorY = H * 0.74;
  // Wall with soft vertical stripes and light falling from the window.
  c.FillAll([=](double x, double y) {
    Colour wall = Mix(Hex(0xF3E3CB), Hex(0xE0C9A8), y / floorY);
    // cos(x·π/22) repeats every 44 pixels, giving stripes that vary brightness by 2.5%.
    const double stripe = 0.5 + 0.5 * std::cos(x / 22.0 * kPi);
    wall = Shade(wall, 0.975 + 0.025 * stripe);
    // The Gaussian is centred at W·0.25, the middle of the window box, and lifts the wall by at
    // most 8% there.
    const double light = std::exp(-std::pow((x - W * 0.25) / (W * 0.3), 2));
    return Shade(wall, 1.0 + 0.08 * light);
  });
  // Floor planks in perspective.
  Paint floor = [=](double x, double y) {
    const double t = (y - floorY) / (H - floorY);
    // Planks are 60 pixels wide at the floor line and widen to 200 at the bottom. They are counted
    // from the screen's middle, so the pattern is symmetric, and Hash gives each plank its own
    // shade.
    const double plank = std::floor((x - W / 2.0) / (60 + 140 * t));
    Colour wood = Mix(Hex(0xA8703E), Hex(0x7A4A26), t * 0.6);
    wood = Shade(wood, 0.9 + 0.15 * Hash(static_cast<int>(plank), 0, 5));
    const double grain = Fractal(x / 90, y / 4, 21, 3);
    return Shade(wood, 0.92 + 0.14 * grain);
  };
  c.Fill(Below([=](double) { return floorY; }), {0, floorY, double(W), double(H)}, floor);
  // The skirting board overlaps the wall by 18 pixels and the floor by 2, hiding the seam.
  c.Fill(RoundedBox({0, floorY - 18, double(W), floorY + 2}, 2), {0, floorY - 20, double(W), floorY + 4},
         Linear({0, floorY - 18}, {0, floorY}, {{0, Hex(0xFFFDF7)}, {1, Hex(0xD8CBB4)}}));
  // Window with the sky behind it.
  const Box win{W * 0.1, H * 0.14, W * 0.4, H * 0.58};
  // The frame is the window grown by 16 pixels and is drawn first. The sky, the cloud and the two
  // 12-pixel bars then go inside it, the bars clipped to the window box.
  c.Fill(RoundedBox({win.x0 - 16, win.y0 - 16, win.x1 + 16, win.y1 + 16}, 8),
         {win.x0 - 20, win.y0 - 20, win.x1 + 20, win.y1 + 20}, Hex(0xFAF6EE));
  c.Fill(RoundedBox(win, 3), win, Linear({0, win.y0}, {0, win.y1}, {{0, Hex(0x6FAEE8)}, {1, Hex(0xCFE8F7)}}));
  DrawCloud(c, (win.x0 + win.x1) / 2, win.y0 + 70, 0.6, 31);
  c.Fill(RoundedBox({(win.x0 + win.x1) / 2 - 6, win.y0, (win.x0 + win.x1) / 2 + 6, win.y1}, 2), win,
         Hex(0xFAF6EE));
  c.Fill(RoundedBox({win.x0, (win.y0 + win.y1) / 2 - 6, win.x1, (win.y0 + win.y1) / 2 + 6}, 2), win,
         Hex(0xFAF6EE));
  // Curtains.
  for (int side = 0; side < 2; ++side) {
    // The left curtain hangs from 40 pixels left of the window. The right one starts 30 pixels
    // inside the window's right edge, so both overlap the frame.
    const double x0 = side == 0 ? win.x0 - 40 : win.x1 - 30;
    Shape curtain = Polygon({{x0, win.y0 - 30}, {x0 + 70, win.y0 - 30}, {x0 + 55, win.y1 + 40}, {x0 + 5, win.y1 + 40}});
    c.Fill(curtain, {x0 - 10, win.y0 - 40, x0 + 80, win.y1 + 50}, [=](double x, double y) {
      // One fold spans about 2π·9 ≈ 57 pixels. The extra term darkens the cloth by up to 10% from
      // the window's top to its bottom.
      const double fold = 0.5 + 0.5 * std::sin((x - x0) / 9.0);
      return Shade(Hex(0xC9505E), 0.8 + 0.25 * fold - 0.1 * (y - win.y0) / (win.y1 - win.y0));
    });
  }
  // A framed picture and a shelf.
  const Box frame{W * 0.58, H * 0.16, W * 0.78, H * 0.42};
  c.Fill(RoundedBox(frame, 4), frame, Linear({frame.x0, frame.y0}, {frame.x1, frame.y1},
                                             {{0, Hex(0xB88A4A)}, {1, Hex(0x7D5527)}}));
  const Box art{frame.x0 + 14, frame.y0 + 14, frame.x1 - 14, frame.y1 - 14};
  c.Fill(RoundedBox(art, 1), art, Linear({0, art.y0}, {0, art.y1}, {{0, Hex(0xF6C59A)}, {1, Hex(0x8C6BB1)}}));
  // Both the sun and the wave are intersected with the inner box, so only the half disc and the
  // hill inside the picture show.
  c.Fill(Intersect(Circle({(art.x0 + art.x1) / 2, art.y1}, 50), RoundedBox(art, 1)), art, Hex(0xFFE7A8));
  c.Fill(Intersect(Below([=](double x) { return art.y1 - 30 + 12 * std::sin(x / 30); }), RoundedBox(art, 1)), art,
         Hex(0x4F3E6E));
  // A floor lamp with its glow.
  const double lx = W * 0.88;
  // The glow is painted before the pole, shade and base, so they sit on top of it.
  c.Fill(Circle({lx, H * 0.33}, 220), {lx - 220, H * 0.33 - 220, lx + 220, H * 0.33 + 220},
         Radial({lx, H * 0.33}, 220, {{0, Hex(0xFFE2A6, 0.45)}, {1, Hex(0xFFE2A6, 0)}}));
  c.Fill(Capsule({lx, H * 0.36}, {lx, floorY + 10}, 5), {lx - 10, H * 0.3, lx + 10, floorY + 20}, Hex(0x3B3430));
  c.Fill(Polygon({{lx - 60, H * 0.37}, {lx + 60, H * 0.37}, {lx + 38, H * 0.24}, {lx - 38, H * 0.24}}),
         {lx - 70, H * 0.22, lx + 70, H * 0.39},
         Linear({0, H * 0.24}, {0, H * 0.37}, {{0, Hex(0xFFF3D6)}, {1, Hex(0xF4C98A)}}));
  c.Fill(Ellipse({lx, floorY + 12}, 46, 10), {lx - 50, floorY, lx + 50, floorY + 24}, Hex(0x3B3430));
  return c;
}

Canvas Night(int W, int H) {
  Canvas c(W, H);
  // Passing H as the horizon spreads the gradient over the whole height.
  DrawSky(c, H, 0x070B22, 0x1B2456, 0x4A3F78);
  // Stars: a deterministic scatter with a few bright ones.
  Sequence s(99);
  for (int i = 0; i < 260; ++i) {
    // A product of two uniform values leans towards small numbers, so most stars are faint dots.
    // Only those above radius 1.6 get a halo of five radii.
    const double x = s.Range(0, W), y = s.Range(0, H * 0.7), r = 0.6 + 1.6 * s.Next() * s.Next();
    c.Fill(Circle({x, y}, r), {x - r, y - r, x + r, y + r}, Hex(0xFFFFFF, 0.5 + 0.5 * s.Next()));
    if (r > 1.6) c.Fill(Circle({x, y}, r * 5), {x - r * 5, y - r * 5, x + r * 5, y + r * 5},
                        Radial({x, y}, r * 5, {{0, Hex(0xBFD0FF, 0.35)}, {1, Hex(0xBFD0FF, 0)}}));
  }
  // Crescent moon with a halo.
  const Point m{W * 0.72, H * 0.22};
  c.Fill(Circle(m, 190), {m.x - 190, m.y - 190, m.x + 190, m.y + 190},
         Radial(m, 190, {{0, Hex(0xE8ECFF, 0.3)}, {1, Hex(0xE8ECFF, 0)}}));
  // Subtracting a disc shifted up and right leaves a crescent lit on its left side.
  c.Fill(Subtract(Circle(m, 56), Circle({m.x + 26, m.y - 14}, 50)), {m.x - 60, m.y - 60, m.x + 60, m.y + 60},
         Radial({m.x - 20, m.y}, 70, {{0, Hex(0xFFFBE6)}, {1, Hex(0xF1DFA0)}}));
  // City skyline with lit windows.
  Sequence b(5);
  // Starting at −20 lets the first building run past the left edge. Each step adds the width plus
  // −10 to 8 pixels, so neighbours may overlap or leave gaps, and the loop stops once x reaches W.
  double x = -20;
  while (x < W) {
    const double w = b.Range(60, 150), h = b.Range(H * 0.18, H * 0.5);
    const Box box{x, H - h, x + w, double(H)};
    const double shade = b.Range(0.8, 1.1);
    c.Fill(RoundedBox(box, 2), box, Shade(Hex(0x151A33), shade));
    for (double wy = box.y0 + 14; wy < H - 16; wy += 22) {
      for (double wx = box.x0 + 10; wx < box.x1 - 14; wx += 18) {
        // Hash takes the window's position, so the same windows light on every run. About 35%
        // light, and lit·2 keeps the mix factor below 0.7.
        const double lit = Hash(static_cast<int>(wx), static_cast<int>(wy), 3);
        if (lit < 0.35) {
          c.Fill(RoundedBox({wx, wy, wx + 8, wy + 11}, 1), {wx, wy, wx + 8, wy + 11},
                 Mix(Hex(0xFFD27A), Hex(0xFFF1C7), lit * 2));
        }
      }
    }
    x += w + b.Range(-10, 8);
  }
  return c;
}

Canvas ParkBase(int W, int H) {
  Canvas c(W, H);
  DrawSky(c, H * 0.6, 0x5DA2E0, 0x9FCDF0, 0xE6F3F8);
  DrawCloud(c, W * 0.7, H * 0.16, 0.9, 41);
  DrawCloud(c, W * 0.25, H * 0.24, 0.6, 42);
  // Distant tree line.
  c.Fill(Below([=](double x) { return H * 0.56 - 22 * Fractal(x / 50, 0.5, 8, 4) - 10 * std::sin(x / 70); }),
         {0, H * 0.45, double(W), double(H)}, Linear({0, H * 0.5}, {0, H * 0.62}, {{0, Hex(0x5E9A73)}, {1, Hex(0x3F7A58)}}));
  // Lawn.
  c.Fill(Below([=](double x) { return H * 0.6 + 6 * std::sin(x / 180); }), {0, H * 0.55, double(W), double(H)},
         [=](double x, double y) {
           Colour g = Mix(Hex(0x8CCB62), Hex(0x4F9A3E), (y - H * 0.6) / (H * 0.4));
           return Shade(g, 0.95 + 0.1 * Fractal(x / 18, y / 6, 9, 3));
         });
  // A curving gravel path.
  auto centre = [=](double y) { return W * 0.52 + 160 * std::sin((y - H * 0.6) / 130.0); };
  Shape path = [=](double x, double y) {
    // Above the lawn line the lambda returns 1e9 instead of a distance, so no path is painted
    // there.
    if (y < H * 0.6) return 1e9;
    // The path widens downwards: for H = 720, the half width is 20 at y = 432 and 20 + 288·0.9 =
    // 279.2 at the bottom.
    const double half = 20 + (y - H * 0.6) * 0.9;
    return std::abs(x - centre(y)) - half;
  };
  c.Fill(path, {0, H * 0.6, double(W), double(H)}, [=](double x, double y) {
    return Shade(Hex(0xE3D2AE), 0.92 + 0.12 * Hash(static_cast<int>(x / 3), static_cast<int>(y / 3), 4));
  });
  return c;
}

Canvas Tree() {
  Canvas c(420, 520);
  // One polygon draws the trunk with a branch forking to the upper right.
  c.Fill(Polygon({{190, 520}, {232, 520}, {226, 300}, {250, 240}, {238, 236}, {214, 290}, {200, 230}, {190, 234},
                  {198, 300}}),
         {180, 220, 260, 520}, Linear({190, 0}, {232, 0}, {{0, Hex(0x6B4529)}, {1, Hex(0x8E623D)}}));
  Sequence s(3);
  Shape crown = Circle({210, 190}, 120);
  for (int i = 0; i < 9; ++i) {
    const double a = i / 9.0 * 2 * kPi;
    // Nine bumps are spread evenly round the crown's central disc, each with jittered distance and
    // radius.
    crown = Union(crown, Circle({210 + 120 * std::cos(a) * s.Range(0.8, 1.1), 190 + 95 * std::sin(a) * s.Range(0.8, 1.1)},
                                s.Range(60, 85)));
  }
  c.Fill(crown, {0, 0, 420, 380}, [](double x, double y) {
    // Light falls off with distance from (170, 110), the crown's upper left, clamped to 0.6–1.15.
    const double light = std::clamp(1.15 - std::hypot(x - 170, y - 110) / 260, 0.6, 1.15);
    return Shade(Mix(Hex(0x4E9B45), Hex(0x2F6E33), Fractal(x / 28, y / 28, 12, 3)), light);
  });
  for (int i = 0; i < 40; ++i) {
    // Translucent dots of lighter green add highlights over the crown.
    const double x = s.Range(110, 310), y = s.Range(90, 270);
    c.Fill(Circle({x, y}, 9), {x - 10, y - 10, x + 10, y + 10}, Hex(0x9ED37E, 0.35));
  }
  return c;
}

Canvas Bench() {
  Canvas c(320, 150);
  const Colour wood = Hex(0xB5773F), metal = Hex(0x30343B);
  for (int i = 0; i < 3; ++i) {
    // Slats sit at y = 18, 38 and 58 with a 6-pixel gap between them.
    const double y = 18 + i * 20;
    c.Fill(RoundedBox({10, y, 310, y + 14}, 4), {8, y - 2, 312, y + 16},
           Linear({0, y}, {0, y + 14}, {{0, Shade(wood, 1.15)}, {1, Shade(wood, 0.8)}}));
  }
  c.Fill(RoundedBox({4, 84, 316, 100}, 4), {2, 82, 318, 102}, Shade(wood, 1.05));
  // Legs at x = 40 and 272 each get a short horizontal foot at the bottom.
  for (double x : {40.0, 272.0}) {
    c.Fill(Capsule({x, 20}, {x, 146}, 5), {x - 8, 12, x + 8, 150}, metal);
    c.Fill(Capsule({x - 14, 146}, {x + 14, 146}, 3), {x - 20, 140, x + 20, 150}, metal);
  }
  return c;
}

Canvas Lamp() {
  Canvas c(90, 380);
  const Colour metal = Hex(0x2E3A40);
  c.Fill(Capsule({45, 60}, {45, 372}, 5), {35, 50, 55, 380}, metal);
  c.Fill(RoundedBox({30, 366, 60, 380}, 3), {28, 362, 62, 380}, metal);
  // The glow goes in before the glass and roof so they stay solid.
  c.Fill(Circle({45, 40}, 40), {0, 0, 90, 80}, Radial({45, 40}, 40, {{0, Hex(0xFFF3C0, 0.6)}, {1, Hex(0xFFF3C0, 0)}}));
  c.Fill(Polygon({{25, 26}, {65, 26}, {58, 56}, {32, 56}}), {20, 20, 70, 60},
         Linear({0, 26}, {0, 56}, {{0, Hex(0xFFFBE0)}, {1, Hex(0xF5D57C)}}));
  c.Fill(Polygon({{20, 28}, {45, 10}, {70, 28}}), {15, 5, 75, 32}, metal);
  return c;
}

// A panorama twice the screen width: sunset sky, ridges of mountains and a lake that mirrors them.
Canvas Panorama(int W, int H) {
  Canvas c(W, H);
  const double lake = H * 0.7;
  c.FillAll(Linear({0, 0}, {0, lake}, {{0, Hex(0x2A2F6B)}, {0.45, Hex(0xB4588A)}, {0.8, Hex(0xF49A6C)}, {1, Hex(0xFFD89A)}}));
  DrawSun(c, {W * 0.55, lake - 330}, 60, 0xFFE7B0, 0xFFB870);
  const uint32_t ridges[] = {0x6A4E8C, 0x4E3D74, 0x35295A, 0x221A3E};
  for (int i = 0; i < 4; ++i) {
    // Nearer ridges sit 50 pixels lower and 45 pixels less tall.
    const double base = lake - 200 + i * 50;
    const double amp = 260 - i * 45;
    auto ridge = [=](double x) { return base - amp * Fractal(x / (260 - i * 40), i * 3.1, 30 + i, 5) + amp * 0.3; };
    c.Fill(Below(ridge), {0, base - amp, double(W), lake}, [=](double, double y) {
      // Haze is mixed in only near the top of each ridge, up to 35% for the farthest one. The
      // factor (3 − i)/3 reduces it on nearer ridges and removes it on the nearest (i = 3).
      return Mix(Hex(ridges[i]), Hex(0xF49A6C), std::clamp((lake - y) / 900.0, 0.0, 0.35) * (3 - i) / 3.0);
    });
  }
  // The lake reflects the canvas above it, darkened and rippled.
  Canvas mirror = c;
  c.Fill(Below([=](double) { return lake; }), {0, lake, double(W), double(H)}, [&](double x, double y) {
    const double ripple = 6 * std::sin(y / 5.0 + std::sin(x / 37.0));
    const int sx = std::clamp(static_cast<int>(x + ripple), 0, W - 1);
    // Rows are mirrored about the lake line, so y = lake + 10 reads row lake − 10. Clamping keeps
    // the source inside the canvas.
    const int sy = std::clamp(static_cast<int>(2 * lake - y), 0, H - 1);
    Colour col = mirror.At(sx, sy);
    // Darkening grows from 35% at the shore to 75% at the bottom, and alpha is set to 1 so the
    // lake stays opaque.
    col = Mix(col, Hex(0x1C2446), 0.35 + 0.4 * (y - lake) / (H - lake));
    col.a = 1;
    return col;
  });
  return c;
}

}  // namespace

void AddBackgrounds(std::vector<Picture>& out, int W, int H) {
  // Scene pictures are screen-sized and opaque. The "bgp_" parts have fixed sizes and alpha, to be
  // layered over "bg_park".
  out.push_back({"bg_meadow", Meadow(W, H), false});
  out.push_back({"bg_room", Room(W, H), false});
  out.push_back({"bg_night", Night(W, H), false});
  out.push_back({"bg_park", ParkBase(W, H), false});
  out.push_back({"bgp_tree", Tree(), true});
  out.push_back({"bgp_bench", Bench(), true});
  out.push_back({"bgp_lamp", Lamp(), true});
  // The vista is twice as wide and half again as tall as the screen: 2560 by 1080 for a 1280 by
  // 720 screen.
  out.push_back({"bg_vista", Panorama(W * 2, H * 3 / 2), false});
}

}  // namespace demo_art
