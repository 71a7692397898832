#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// A point or direction in 3D space; the 2D game lives in the z = 0 plane.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Same tolerance and normalize cutoff as Vector2.
    static constexpr float kEqualSqrDistance = Vector2::kEqualSqrDistance;
    static constexpr float kNormalizeEpsilon = Vector2::kNormalizeEpsilon;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    // Implicit so 2D positions can be passed wherever 3D ones are taken.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    // Drops z.
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+() const { return *this; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {s * v.x, s * v.y, s * v.z}; }

    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    // Approximate, like Vector2: closer than about 1e-5 counts as equal; NaN never does.
    constexpr bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < kEqualSqrDistance; }
    constexpr bool operator!=(Vector3 o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const;
    // Unit vector in the same direction; zero for zero, tiny (<= 1e-5), infinite or NaN input.
    Vector3 Normalized() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right-handed: Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is clamped to [0,1]; the endpoints come back exactly.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        const float s = 1.0f - t;
        return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
};

}  // namespace engine
