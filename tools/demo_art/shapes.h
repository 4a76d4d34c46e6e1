// Signed distance shapes for the demo art, and their combinations.
#pragma once
#include <vector>

#include "canvas.h"

namespace demo_art {

Shape Circle(Point c, double r);
Shape Ellipse(Point c, double rx, double ry);
Shape RoundedBox(Box b, double radius);
Shape Capsule(Point a, Point b, double r);
Shape Polygon(std::vector<Point> points);
// Filled region below (or above) a curve y = f(x).
Shape Below(std::function<double(double)> curve);
Shape Above(std::function<double(double)> curve);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Offset(Shape a, double dx, double dy);
// Rounds a shape outward (positive) or inward (negative).
Shape Grow(Shape a, double amount);

}  // namespace demo_art
