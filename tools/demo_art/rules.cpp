// The transition scene's pictures: grey rule pictures for the rule wipes (the lower the grey
// level, the earlier the new scene shows there) and a tall sky for the scroll.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

Colour Grey(double level) {
  const double v = std::clamp(level, 0.0, 1.0);
  return {v, v, v, 1};
}

// A grey canvas from a level function of the pixel centre.
Canvas RuleOf(int W, int H, const std::function<double(double, double)>& level) {
  Canvas c(W, H);
  c.FillAll([&](double x, double y) { return Grey(level(x, y)); });
  return c;
}

// The new scene opens from the centre in a turning spiral.
Canvas Spiral(int W, int H) {
  const double cx = W / 2.0, cy = H / 2.0, reach = std::hypot(cx, cy);
  return RuleOf(W, H, [=](double x, double y) {
    const double r = std::hypot(x - cx, y - cy) / reach;
    const double turn = (std::atan2(y - cy, x - cx) + kPi) / (2 * kPi);
    return 0.7 * r + 0.3 * std::fmod(turn + r * 1.5, 1.0);
  });
}

// Diamonds that grow in a grid, sweeping from the left.
Canvas Diamonds(int W, int H) {
  const double cell = H / 6.0;
  return RuleOf(W, H, [=](double x, double y) {
    const double u = std::fmod(x, cell) / cell - 0.5, v = std::fmod(y, cell) / cell - 0.5;
    const double inCell = (std::fabs(u) + std::fabs(v));  // 0 at the centre, 1 at the corners
    return 0.55 * inCell + 0.45 * x / W;
  });
}

// Soft clouds: fractal noise stretched to the full grey range.
Canvas Clouds(int W, int H) {
  return RuleOf(W, H, [](double x, double y) {
    const double n = Fractal(x / 180.0, y / 180.0, 71, 4);
    return (n - 0.25) / 0.5;
  });
}

// A sky from night at the top to a sunset over hills at the bottom, with stars and clouds.
Canvas TallSky(int W, int H) {
  Canvas c(W, H);
  c.FillAll(Linear({0, 0}, {0, double(H)},
                   {{0, Hex(0x0B1033)}, {0.35, Hex(0x27346E)}, {0.7, Hex(0xC7708A)}, {0.9, Hex(0xF6B36B)}, {1, Hex(0xFFE2A0)}}));
  Sequence stars(7);
  for (int i = 0; i < 220; ++i) {
    const double x = stars.Range(0, W), y = stars.Range(0, H * 0.45), r = stars.Range(0.8, 2.4);
    c.Fill(Circle({x, y}, r), {x - 4, y - 4, x + 4, y + 4}, Hex(0xFFF8E0, 1.0 - y / (H * 0.5)));
  }
  c.Fill(Circle({W * 0.78, H * 0.12}, 70), {0, 0, double(W), H * 0.3}, Radial({W * 0.76, H * 0.11}, 80, {{0, Hex(0xFFFBE8)}, {1, Hex(0xE8DDB0)}}));
  for (int band = 0; band < 5; ++band) {
    const double y0 = H * (0.5 + band * 0.08);
    // A soft band of cloud between two wavy edges.
    auto top = [=](double x) { return y0 + 30 * std::sin(x / 140.0 + band) + 20 * std::sin(x / 53.0); };
    auto bottom = [=](double x) { return y0 + 45 + 12 * std::sin(x / 97.0 + 2 * band); };
    c.Fill(Intersect(Below(top), Above(bottom)), {0, y0 - 60, double(W), y0 + 70}, Hex(0xFFFFFF, 0.18));
  }
  c.Fill(Below([=](double x) { return H - 150 + 60 * std::sin(x / 260.0) + 25 * std::sin(x / 90.0 + 1); }),
         {0, H - 260.0, double(W), double(H)}, Hex(0x3C4A3A));
  c.Fill(Below([=](double x) { return H - 80 + 40 * std::sin(x / 180.0 + 2); }), {0, H - 140.0, double(W), double(H)},
         Hex(0x26332A));
  return c;
}

}  // namespace

void AddRulePictures(std::vector<Picture>& out, int W, int H) {
  out.push_back({"rule_spiral", Spiral(W, H), false});
  out.push_back({"rule_diamonds", Diamonds(W, H), false});
  out.push_back({"rule_clouds", Clouds(W, H), false});
  out.push_back({"scroll_sky", TallSky(W, H * 3), false});
}

}  // namespace demo_art
