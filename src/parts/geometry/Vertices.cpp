/*
 * Computes the signed area of a cyclic outline and uses its sign to bring the points into
 * counter-clockwise order.
 */
#include "src/parts/geometry/Vertices.h"

#include <algorithm>

namespace Tavo {

float Vertices::GetSignedArea() const {
    const std::size_t n = points_.size();
    if (n < 3) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2 a = points_[i];
        const engine::Vector2 b = points_[i + 1 == n ? 0 : i + 1];
        // The unit square taken counter-clockwise sums to 2, giving area 1; reversed, it gives -1.
        sum += a.x * b.y - a.y * b.x;
    }
    return sum / 2.0f;
}

bool Vertices::IsCounterClockWise() const {
    return points_.size() >= 3 && GetSignedArea() > 0.0f;
}

void Vertices::ForceCounterClockWise() {
    if (points_.size() > 2 && !IsCounterClockWise()) std::reverse(points_.begin(), points_.end());
}

}  // namespace Tavo
