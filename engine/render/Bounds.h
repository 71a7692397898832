#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box by centre and half-size, for culling and framing.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis, never negative

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    static Bounds MinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    // Grows to take in the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // The box around this box's eight corners after `matrix` (affine).
    Bounds Transformed(const Matrix4x4& matrix) const;
};

}  // namespace engine
