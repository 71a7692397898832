#pragma once

namespace engine {

// A point or direction in the game's plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Squared distance under which two vectors compare equal (about 1e-5 apart).
    static constexpr float kEqualSqrDistance = 9.9999994e-11f;
    // Magnitudes at or below this normalize to zero instead of blowing up.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+() const { return *this; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {s * v.x, s * v.y}; }

    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // Approximate on purpose: gameplay code asks "is it there yet?", not "are the bits identical".
    // Compare x and y directly when exactness matters. Anything involving NaN is unequal.
    constexpr bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < kEqualSqrDistance; }
    constexpr bool operator!=(Vector2 o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // Unit vector in the same direction; (0,0) for zero, tiny (<= 1e-5), infinite or NaN input.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is clamped to [0,1]; the endpoints come back exactly.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        const float s = 1.0f - t;
        return {a.x * s + b.x * t, a.y * s + b.y * t};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
};

}  // namespace engine
