/*
 * Four-component values that carry points and directions through matrix arithmetic. Every operator
 * treats w like x, y and z, so the w that marks a point or a direction follows from the sums: a
 * point minus a point has w 0, and a point plus a direction keeps w 1.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates for the matrix code.
struct Vector4 {
    // Default construction leaves w at 0 as well, which is a direction rather than a point.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Compared with a squared distance that includes w, so a point and a direction with the same
    // x, y and z are unequal.
    static constexpr float kEqualSqrDistance = Vector2::kEqualSqrDistance;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // A point is (v, 1), a direction (v, 0).
    constexpr Vector4(Vector3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    // Drops w without dividing.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator+() const { return *this; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Scales w too: (2, 4, 6, 2) / 2 gives (1, 2, 3, 1).
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return {s * v.x, s * v.y, s * v.z, s * v.w}; }

    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    // Approximate, like the other vectors.
    constexpr bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < kEqualSqrDistance; }
    constexpr bool operator!=(Vector4 o) const { return !(*this == o); }

    // For (1, 2, 2, 4) this is 1 + 4 + 4 + 16 = 25, so Magnitude() gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

}  // namespace engine
