#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle by corner and size. Width or height may be negative (an inverted rect); the
// edge accessors return the raw edges, while Contains/Overlaps use the span between them either way.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h)
        : x(xValue), y(yValue), width(w), height(h) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Each setter moves one edge and leaves the opposite one where it was.
    constexpr void SetXMin(float v) {
        const float oldMax = xMax();
        x = v;
        width = oldMax - v;
    }
    constexpr void SetYMin(float v) {
        const float oldMax = yMax();
        y = v;
        height = oldMax - v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    // Moves the rect, keeping its size.
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Half-open: the min edges are inside, the max edges are not, so tiled rects never both claim a point.
    bool Contains(Vector2 p) const;
    // True when the interiors intersect; rects that only touch along an edge do not overlap.
    bool Overlaps(Rect other) const;

    // Exact.
    constexpr bool operator==(Rect o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(Rect o) const { return !(*this == o); }
};

}  // namespace engine
