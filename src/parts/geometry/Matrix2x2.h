#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tavo {

// A 2D linear map given by the images of the unit axes; turns drag and burn-mark geometry.
class Matrix2x2 {
public:
    engine::Vector2 axisX{1.0f, 0.0f};
    engine::Vector2 axisY{0.0f, 1.0f};

    Matrix2x2() = default;
    Matrix2x2(engine::Vector2 x, engine::Vector2 y) : axisX(x), axisY(y) {}

    // A counter-clockwise turn by `radians`.
    static Matrix2x2 FromAngle(float radians);

    // All three give the same product, axisX * v.x + axisY * v.y; the 3D form ignores z.
    static engine::Vector2 Multiply(const Matrix2x2& m, engine::Vector2 v);
    static engine::Vector2 Multiply(engine::Vector2 v, const Matrix2x2& m) { return Multiply(m, v); }
    static engine::Vector2 Multiply(const engine::Vector3& v, const Matrix2x2& m) {
        return Multiply(m, v.XY());
    }

    // The x component of the product alone.
    float MultiplyX(engine::Vector2 v) const { return v.x * axisX.x + v.y * axisY.x; }
};

}  // namespace Tavo
