// A small painting library for the demo art: a floating-point RGBA canvas, shapes given as signed
// distance functions (anti-aliased by their distance to the edge), and paints given as colour
// functions. Everything is deterministic: no clocks, no global random state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo_art {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// Hex colour 0xRRGGBB with an optional alpha.
Colour Hex(uint32_t rgb, double alpha = 1.0);
Colour Mix(const Colour& a, const Colour& b, double t);
Colour Shade(const Colour& c, double factor);  // darker below 1, lighter above

struct Point {
  double x = 0, y = 0;
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Signed distance: negative inside, positive outside, in pixels (approximately).
using Shape = std::function<double(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height, const Colour& fill = {0, 0, 0, 0});
  int width() const { return width_; }
  int height() const { return height_; }

  // Paints the shape over the canvas ("source over"), within bounds. opacity scales coverage.
  void Fill(const Shape& shape, const Box& bounds, const Paint& paint, double opacity = 1.0);
  void Fill(const Shape& shape, const Box& bounds, const Colour& colour, double opacity = 1.0);
  // Paints every pixel.
  void FillAll(const Paint& paint);
  // Draws another canvas over this one at an offset.
  void Draw(const Canvas& other, int x, int y, double opacity = 1.0);
  // Multiplies colours by factor(x, y) (shading), alpha untouched.
  void Multiply(const std::function<double(double, double)>& factor);

  // Paints one pixel with a coverage 0..1 ("source over"); outside the canvas nothing happens.
  void Plot(int x, int y, const Colour& c, double coverage) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) Blend(x, y, c, coverage);
  }

  Colour At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  bool WritePng(const std::string& path, bool withAlpha) const;

 private:
  void Blend(int x, int y, const Colour& c, double coverage);
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// Paints.
Paint Solid(const Colour& c);
Paint Linear(Point p0, Point p1, std::vector<std::pair<double, Colour>> stops);
Paint Radial(Point centre, double radius, std::vector<std::pair<double, Colour>> stops);

// A deterministic hash noise in 0..1 and a smooth value noise built on it.
double Hash(int x, int y, int seed);
double ValueNoise(double x, double y, int seed);
double Fractal(double x, double y, int seed, int octaves);

// A small deterministic random sequence.
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  double Next();  // 0..1
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace demo_art
