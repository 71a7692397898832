#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// A segment between two single-precision points. "Size" is end - start. Interpolation is not clamped
// unless the name says so; the X/Y samplers treat the segment as the infinite line through it.
struct Line2 {
    engine::Vector2 start;
    engine::Vector2 end;

    constexpr Line2() = default;
    constexpr Line2(engine::Vector2 lineStart, engine::Vector2 lineEnd) : start(lineStart), end(lineEnd) {}
    static constexpr Line2 FromStartAndSize(engine::Vector2 lineStart, engine::Vector2 size) {
        return {lineStart, lineStart + size};
    }

    constexpr float SizeX() const { return end.x - start.x; }
    constexpr float SizeY() const { return end.y - start.y; }
    constexpr engine::Vector2 Size() const { return end - start; }

    constexpr engine::Vector2 Lerp(float t) const { return start + (end - start) * t; }
    constexpr engine::Vector2 Lerp(float tx, float ty) const {
        return {start.x + (end.x - start.x) * tx, start.y + (end.y - start.y) * ty};
    }

    float GetYAtX(float x) const;
    engine::Vector2 GetPointAtX(float x) const { return {x, GetYAtX(x)}; }
    // Past either end of the segment's x range these return the end's value.
    float ClampedYAtX(float x) const;
    engine::Vector2 ClampedPointAtX(float x) const;
    engine::Vector2 ClampedPointAtY(float y) const;

    static float Slope(engine::Vector2 a, engine::Vector2 b) { return (b.y - a.y) / (b.x - a.x); }
    static float AbsSlope(engine::Vector2 a, engine::Vector2 b);

    // In place.
    void FlipX();
    void FlipY();
    void Reverse();

    // Crossing of the infinite lines through a and b. Parallel lines give false and (0, 0).
    static bool Intersect(const Line2& a, const Line2& b, engine::Vector2& point);
};

}  // namespace Tavo
