#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A rotation. Angles are in degrees; turns are right-handed, so +90 about z takes +x to +y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotates about z first, then x, then y (q = qy * qx * qz).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Inverse of Euler: each angle in [0,360). At x = +-90 the z turn is folded into y.
    Vector3 EulerAngles() const;
    // The 2D game's heading: the turn about z in [0,360).
    float ZAngle() const { return EulerAngles().z; }

    // The true inverse (conjugate over squared length); a zero quaternion gives the identity.
    static Quaternion Inverse(Quaternion q);
    // A zero (or NaN) quaternion normalizes to the identity.
    static Quaternion Normalize(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Smallest turn between the two rotations, in [0,180].
    static float Angle(Quaternion a, Quaternion b);
    // Shortest-path interpolation; t is clamped to [0,1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    // (a * b) applied to v is a applied to (b applied to v).
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v; expects a unit quaternion.
    Vector3 operator*(Vector3 v) const;

    // Same rotation: q and -q are equal, and so are near-identical rotations.
    bool operator==(Quaternion o) const;
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

}  // namespace engine
