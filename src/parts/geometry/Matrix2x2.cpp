/*
 * Builds a rotation from an angle and applies a map as a weighted sum of its two axis images.
 */
#include "src/parts/geometry/Matrix2x2.h"

#include <cmath>

namespace Tavo {

using engine::Vector2;

Matrix2x2 Matrix2x2::FromAngle(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A quarter turn sends x to about (0, 1) and y to about (-1, 0).
    return {{c, s}, {-s, c}};
}

Vector2 Matrix2x2::Multiply(const Matrix2x2& m, Vector2 v) {
    return m.axisX * v.x + m.axisY * v.y;
}

}  // namespace Tavo
