/*
 * Builds 2D shapes as signed distance functions: each call returns a Shape, a callable taking a
 * point and giving a value that is negative inside, zero on the edge and positive outside. The
 * lambdas capture their parameters by value, so a shape needs nothing else kept alive. The
 * combinators take shapes and return new ones by mixing the values with min, max, negation, shifts
 * and constant offsets.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace demo_art {

Shape Circle(Point c, double r) {
  // Distance to the centre minus the radius: with centre (0, 0) and r 5, the point (3, 4) gives 0
  // and lies on the edge.
  return [=](double x, double y) { return std::hypot(x - c.x, y - c.y) - r; };
}

Shape Ellipse(Point c, double rx, double ry) {
  // Distance scaled by the local gradient: close enough to the true distance near the edge.
  return [=](double x, double y) {
    const double nx = (x - c.x) / rx, ny = (y - c.y) / ry;
    // k is 1 on the ellipse, below 1 inside and above 1 outside.
    const double k = std::hypot(nx, ny);
    const double gx = nx / rx, gy = ny / ry;
    const double g = std::hypot(gx, gy);
    if (g < 1e-9) return -std::min(rx, ry);
    // First-order estimate (k - 1) / |grad k|, where grad k is (gx, gy) / k. At the centre the
    // gradient vanishes, so the guard above returns minus the shorter radius instead.
    return (k - 1) * k / g;
  };
}

Shape RoundedBox(Box b, double radius) {
  const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  // The half extents are shrunk by the radius, and the radius is subtracted again below, which
  // rounds the corners: a box 100 wide with radius 10 gives hx 40.
  const double hx = (b.x1 - b.x0) / 2 - radius, hy = (b.y1 - b.y0) / 2 - radius;
  return [=](double x, double y) {
    const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Outside, this is the Euclidean distance to the shrunk box. Inside, it is minus the distance
    // to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
  };
}

Shape Capsule(Point a, Point b, double r) {
  return [=](double x, double y) {
    const double px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const double len2 = bx * bx + by * by;
    // h is the projection onto the segment, clamped to its ends. A zero-length segment gives h 0,
    // which makes a circle around a.
    const double h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0, 1.0) : 0;
    return std::hypot(px - bx * h, py - by * h) - r;
  };
}

Shape Polygon(std::vector<Point> v) {
  return [v = std::move(v)](double x, double y) {
    double d = 1e18;
    bool inside = false;
    // j trails i, so every edge (v[j], v[i]) is visited, including the closing edge from the last
    // point to the first.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const double wx = x - v[i].x, wy = y - v[i].y;
      const double len2 = ex * ex + ey * ey;
      const double h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0;
      d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
      // Even-odd rule: a ray toward +x flips inside at each edge it crosses. The differing-side
      // test also keeps the divisor from being zero.
      if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
        inside = !inside;
      }
    }
    return inside ? -d : d;
  };
}

Shape Below(std::function<double(double)> curve) {
  // Negative where y exceeds curve(x). The value is the vertical gap, not the true distance.
  return [curve = std::move(curve)](double x, double y) { return curve(x) - y; };
}

Shape Above(std::function<double(double)> curve) {
  return [curve = std::move(curve)](double x, double y) { return y - curve(x); };
}

Shape Union(Shape a, Shape b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
  // max(a, -b) keeps only the points inside a and outside b.
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

Shape Offset(Shape a, double dx, double dy) {
  return [=](double x, double y) { return a(x - dx, y - dy); };
}

Shape Grow(Shape a, double amount) {
  // Subtracting a constant moves the zero contour outward by that amount.
  return [=](double x, double y) { return a(x, y) - amount; };
}

}  // namespace demo_art
