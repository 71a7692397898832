/*
 * Builds pictures out of nested distance functions. The primitives and combinators return closures
 * that hold their inputs by value, so a shape can outlive the arguments it was made from, and no
 * distance is worked out until the shape is called with a point. Paint calls the outermost shape
 * once per pixel centre, and the call runs down through the nested shapes and back up as one
 * signed distance. Moves, turns and scalings change the queried point by the inverse transform and
 * leave the inner shape as it is.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace texgen {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

double Length(Point p) {
    return std::sqrt(Dot(p, p));
}

double SegmentDistance(Point p, Point a, Point b) {
    const Point pa = Sub(p, a);
    const Point ba = Sub(b, a);
    // Clamping keeps the nearest point between the ends, which gives strokes their round caps.
    // When a equals b the zero length would divide by zero, so the distance to a is used.
    const double along = Dot(ba, ba) > 0 ? std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0) : 0.0;
    return Length({pa.x - ba.x * along, pa.y - ba.y * along});
}

}  // namespace

Point OnCircle(Point centre, double radius, double degrees) {
    return {centre.x + radius * std::cos(degrees * kDegrees),
            centre.y + radius * std::sin(degrees * kDegrees)};
}

Shape Circle(Point centre, double radius) {
    return [=](Point p) { return Length(Sub(p, centre)) - radius; };
}

Shape Box(Point centre, Point half, double radius) {
    return [=](Point p) {
        const double qx = std::abs(p.x - centre.x) - half.x + radius;
        const double qy = std::abs(p.y - centre.y) - half.y + radius;
        // The first term measures outside the box shrunk by the radius, the second inside it;
        // subtracting the radius grows it back with round corners.
        return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

Shape Segment(Point a, Point b, double width) {
    return [=](Point p) { return SegmentDistance(p, a, b) - width / 2; };
}

Shape Polyline(std::vector<Point> points, double width) {
    return [points = std::move(points), width](Point p) {
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 1; i < points.size(); ++i)
            best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
        return best - width / 2;
    };
}

Shape Arc(Point centre, double radius, double width, double fromDegrees, double toDegrees) {
    std::vector<Point> points;
    // One chord per 3 degrees, at least 8: a 90 degree arc gets 30.
    const int steps = std::max(8, static_cast<int>(std::abs(toDegrees - fromDegrees) / 3));
    for (int i = 0; i <= steps; ++i)
        points.push_back(OnCircle(centre, radius, fromDegrees + (toDegrees - fromDegrees) * i / steps));
    return Polyline(std::move(points), width);
}

Shape Polygon(std::vector<Point> points) {
    return [points = std::move(points)](Point p) {
        double nearest = std::numeric_limits<double>::infinity();
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[i];
            const Point b = points[j];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Each edge crossed to the right of p flips the parity. Comparing the two ends
            // strictly skips level edges, so the division never meets a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Shape ArrowHead(Point tip, Point direction, double size) {
    // The direction may have any length except zero.
    const double length = Length(direction);
    const Point d{direction.x / length, direction.y / length};
    const Point n{-d.y, d.x};
    const Point back{tip.x - d.x * size, tip.y - d.y * size};
    return Polygon({tip,
                    {back.x + n.x * size / 2, back.y + n.y * size / 2},
                    {back.x - n.x * size / 2, back.y - n.y * size / 2}});
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Point p) {
        double best = std::numeric_limits<double>::infinity();
        for (const Shape& shape : shapes) best = std::min(best, shape(p));
        return best;
    };
}

Shape Minus(Shape shape, Shape cut) {
    // A point 3 deep in the shape and 2 deep in the cut gives max(-3, 2) = 2, so outside.
    return [shape = std::move(shape), cut = std::move(cut)](Point p) { return std::max(shape(p), -cut(p)); };
}

Shape Moved(Shape shape, Point offset) {
    return [shape = std::move(shape), offset](Point p) { return shape(Sub(p, offset)); };
}

Shape Scaled(Shape shape, Point centre, double factor) {
    return [shape = std::move(shape), centre, factor](Point p) {
        // Multiplying by the factor turns the result back into pixels, which keeps edges one pixel
        // soft.
        return shape({centre.x + (p.x - centre.x) / factor, centre.y + (p.y - centre.y) / factor}) * factor;
    };
}

Shape Rotated(Shape shape, Point centre, double degrees) {
    const double c = std::cos(-degrees * kDegrees);
    const double s = std::sin(-degrees * kDegrees);
    return [shape = std::move(shape), centre, c, s](Point p) {
        const Point q = Sub(p, centre);
        return shape({centre.x + q.x * c - q.y * s, centre.y + q.x * s + q.y * c});
    };
}

Image Paint(int width, int height, const Shape& shape) {
    Image image(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // Rows count down while y runs up: row 0 of 64 samples y = 63.5.
            const double d = shape({x + 0.5, height - row - 0.5});
            image.Set(x, row, Rgb{1, 1, 1}, std::clamp(0.5 - d, 0.0, 1.0));
        }
    return image;
}

}  // namespace texgen
