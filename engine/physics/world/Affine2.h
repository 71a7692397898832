#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

// A 2D affine map, the plane part of a scene transform: x' = a x + c y + tx, y' = b x + d y + ty.
// Carries scale and mirroring, which Box2D bodies cannot, into collider shapes.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2 FromMatrix(const Matrix4x4& m) {
        return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
    }
    static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    // The inverse of a turn by `radians` followed by a move to `position`.
    static Affine2 InverseRigid(Vector2 position, float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, -sn, sn, cs, -(cs * position.x + sn * position.y), sn * position.x - cs * position.y};
    }

    Vector2 operator*(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // `*this` after `o`.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The longest image of a unit vector along either axis: what a circle's radius scales by.
    float MaxAxisScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
    // The axis-aligned box around the mapped points (empty at the origin when there are none).
    Rect BoundsOf(std::span<const Vector2> points) const {
        if (points.empty()) return Rect(tx, ty, 0.0f, 0.0f);
        Vector2 low = *this * points[0], high = low;
        for (const Vector2& p : points.subspan(1)) {
            const Vector2 q = *this * p;
            low = Vector2::Min(low, q);
            high = Vector2::Max(high, q);
        }
        return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }
};

}  // namespace engine
