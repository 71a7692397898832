#pragma once
#include "Image.h"

#include <functional>
#include <vector>

namespace texgen {

struct Point {
    double x, y;
};

// A shape as a signed distance in pixels: negative inside, positive outside. Coordinates have y up, origin
// at the picture's bottom-left corner, one unit per pixel.
using Shape = std::function<double(Point)>;

Shape Circle(Point centre, double radius);
// A rectangle of half-size `half`, corners rounded by `radius`.
Shape Box(Point centre, Point half, double radius = 0);
// A stroke of `width` with round ends.
Shape Segment(Point a, Point b, double width);
Shape Polyline(std::vector<Point> points, double width);
// Part of a circle's outline, counter-clockwise from `fromDegrees` to `toDegrees`, with round ends.
Shape Arc(Point centre, double radius, double width, double fromDegrees, double toDegrees);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Point> points);
// A triangle whose tip sits at `tip`, pointing along `direction`, `size` long and as wide.
Shape ArrowHead(Point tip, Point direction, double size);
// A point on a circle, at `degrees` counter-clockwise from +x.
Point OnCircle(Point centre, double radius, double degrees);

Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape shape, Shape cut);
Shape Moved(Shape shape, Point offset);
Shape Scaled(Shape shape, Point centre, double factor);
Shape Rotated(Shape shape, Point centre, double degrees);

// White where the shape is, clear elsewhere, with edges smoothed over one pixel.
Image Paint(int width, int height, const Shape& shape);

}  // namespace texgen
