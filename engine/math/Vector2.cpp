#include "engine/math/Vector2.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

float LargestAbs(Vector2 v) {
    const float ax = std::fabs(v.x);
    const float ay = std::fabs(v.y);
    return ax > ay ? ax : ay;
}

}  // namespace

float Vector2::Magnitude() const {
    const float sqr = SqrMagnitude();
    if (sqr <= kFloatMax) return std::sqrt(sqr);
    // The square overflowed: measure a scaled-down copy so large finite vectors still come out right.
    const float big = LargestAbs(*this);
    if (!std::isfinite(big)) return sqr;  // inf or NaN components
    const Vector2 s = *this / big;
    return big * std::sqrt(s.SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    if (!(mag > kNormalizeEpsilon)) return Zero();  // also catches NaN
    if (mag <= kFloatMax) return *this / mag;
    // Longer than float can hold; the direction is still well defined unless a component is infinite.
    const float big = LargestAbs(*this);
    if (!std::isfinite(big)) return Zero();
    const Vector2 s = *this / big;
    return s / s.Magnitude();
}

}  // namespace engine
