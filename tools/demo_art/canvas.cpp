/*
 * Implements the canvas as a row-major vector of floating-point colours. Fill, FillAll, Draw and
 * Plot all end in Blend, which lays one colour "source over" the stored pixel and keeps the colour
 * channels unpremultiplied. Fill samples a signed-distance shape and a paint at pixel centres.
 * Gradient paints turn a position into a parameter t and look it up through Stops, which expects
 * its stops in ascending order. WritePng converts the doubles to 8-bit BGRA. The noise helpers and
 * Sequence work only from integer arithmetic on their inputs, so the same seed gives the same
 * picture.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/png.h"

namespace demo_art {

// Each channel is masked out of its byte and divided by 255; for example 0x80FF00 gives r 128/255
// ≈ 0.50, g 1 and b 0.
Colour Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour Mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Shade(const Colour& c, double factor) {
  if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  const double t = std::min(factor - 1.0, 1.0);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Canvas::Canvas(int width, int height, const Colour& fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Source weight is alpha times coverage, destination weight is d.a·(1−sa), and the colour is their
// weighted average over the result alpha. For example, 50% white over opaque black gives outA 1
// and r 0.5. Only Plot checks bounds; other callers must pass in-range coordinates.
void Canvas::Blend(int x, int y, const Colour& c, double coverage) {
  const double sa = c.a * coverage;
  if (sa <= 0) return;
  Colour& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const double outA = sa + d.a * (1 - sa);
  // Guards the divisions below.
  if (outA <= 0) return;
  const double keep = d.a * (1 - sa);
  d.r = (c.r * sa + d.r * keep) / outA;
  d.g = (c.g * sa + d.g * keep) / outA;
  d.b = (c.b * sa + d.b * keep) / outA;
  d.a = outA;
}

// Scans the bounds widened by one pixel on each side and clipped to the canvas, so edge pixels
// with partial coverage are reached. Coverage is 0.5 minus the distance, so a centre on the edge
// gets 0.5 and one a pixel inside gets 1. Anything of the shape outside bounds is cut off.
void Canvas::Fill(const Shape& shape, const Box& bounds, const Paint& paint, double opacity) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x1)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double coverage = std::clamp(0.5 - shape(px, py), 0.0, 1.0);
      if (coverage <= 0) continue;
      Blend(x, y, paint(px, py), coverage * opacity);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Box& bounds, const Colour& colour, double opacity) {
  Fill(shape, bounds, Solid(colour), opacity);
}

// Blends at full coverage; on a fresh transparent canvas this just stores the paint's colour.
void Canvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Blend(x, y, paint(x + 0.5, y + 0.5), 1.0);
  }
}

// Places other's top-left corner at (ox, oy) and skips source pixels that fall outside, so
// negative offsets and partial overlap work. Each source alpha times opacity drives Blend.
void Canvas::Draw(const Canvas& other, int ox, int oy, double opacity) {
  for (int y = 0; y < other.height_; ++y) {
    const int ty = y + oy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x + ox;
      if (tx < 0 || tx >= width_) continue;
      Blend(tx, ty, other.At(x, y), opacity);
    }
  }
}

void Canvas::Multiply(const std::function<double(double, double)>& factor) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Colour& c = pixels_[static_cast<size_t>(y) * width_ + x];
      // Fully transparent pixels keep their colour.
      if (c.a <= 0) continue;
      c = Shade(c, factor(x + 0.5, y + 0.5));
    }
  }
}

// Writes bytes in B, G, R, A order, each channel clamped to 0..1 and rounded. Without alpha, every
// alpha byte is 255 and colours are written as stored, whatever their own alpha.
bool Canvas::WritePng(const std::string& path, bool withAlpha) const {
  std::vector<uint8_t> bgra(static_cast<size_t>(width_) * height_ * 4);
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Colour& c = pixels_[i];
    const double a = withAlpha ? c.a : 1.0;
    // Fully transparent pixels carry black so the files compress well and stay deterministic.
    const bool clear = withAlpha && byte(a) == 0;
    bgra[4 * i + 0] = clear ? 0 : byte(c.b);
    bgra[4 * i + 1] = clear ? 0 : byte(c.g);
    bgra[4 * i + 2] = clear ? 0 : byte(c.r);
    bgra[4 * i + 3] = byte(a);
  }
  return tova::platform::WritePngFile(path, width_, height_, bgra.data(), withAlpha);
}

Paint Solid(const Colour& c) {
  return [c](double, double) { return c; };
}

namespace {

// Before the first stop and after the last, the end colours are used. Between two stops, u is
// averaged with its smoothstep: u 0.25 gives s 0.15625 and a mix of 0.203.
Colour Stops(const std::vector<std::pair<double, Colour>>& stops, double t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const double span = stops[i].first - stops[i - 1].first;
      const double u = span > 0 ? (t - stops[i - 1].first) / span : 0;
      // Smooth the stops a little so gradients do not show their joints.
      const double s = u * u * (3 - 2 * u);
      return Mix(stops[i - 1].second, stops[i].second, 0.5 * (u + s));
    }
  }
  return stops.back().second;
}

}  // namespace

// t is the point's projection onto p0→p1 over the squared length, so 0 at p0 and 1 at p1. With p0
// (0,0) and p1 (0,100), y 40 gives 0.4 for any x; coincident points give 0.
Paint Linear(Point p0, Point p1, std::vector<std::pair<double, Colour>> stops) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double len2 = dx * dx + dy * dy;
  return [=](double x, double y) {
    const double t = len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0;
    return Stops(stops, t);
  };
}

// t is distance over radius; radius 18 and 9 px away gives 0.5.
Paint Radial(Point centre, double radius, std::vector<std::pair<double, Colour>> stops) {
  return [=](double x, double y) {
    const double t = std::hypot(x - centre.x, y - centre.y) / radius;
    return Stops(stops, t);
  };
}

// Unsigned 32-bit products and sums wrap on overflow, and negative inputs convert modulo 2^32. The
// low 24 bits scaled give 0..1 inclusive.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

// Blends the hashes at the four surrounding lattice points with smoothstep weights, so the result
// equals Hash at integer points and stays in 0..1. Floor keeps negative coordinates in the right
// cell.
double ValueNoise(double x, double y, int seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Each octave scales the coordinates by 2.03, halves the amplitude and shifts the seed by 17.
// Dividing by the summed amplitudes keeps the result in 0..1; for example, two octaves give
// (0.5n1+0.25n2)/0.75.
double Fractal(double x, double y, int seed, int octaves) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 17) * amplitude;
    total += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / total;
}

// A linear congruential step wraps modulo 2^32; the top 24 bits over 2^24 give [0,1). Every call
// advances the state, so call order decides the values.
double Sequence::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return (state_ >> 8) / static_cast<double>(1u << 24);
}

}  // namespace demo_art
