/*
 * Combines and applies a part's mirror signs and turn.
 */
#include "src/parts/Orientation.h"

#include <cmath>
#include <numbers>

namespace Tavo {

Orientation Orientation::Add(const Orientation& a, const Orientation& b) {
    // Turns are not wrapped: 270 plus 180 stays 450.
    return {b.x < 0.0f ? -a.x : a.x, b.y < 0.0f ? -a.y : a.y, a.z + b.z};
}

// Mirroring comes first: (1, 0) with signs (-1, 1) and 90 degrees becomes (-1, 0), then about (0,
// -1).
engine::Vector2 Orientation::Multiply(engine::Vector2 v, const Orientation& o) {
    const float sx = v.x * o.x;
    const float sy = v.y * o.y;
    const float radians = o.z * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {sx * c - sy * s, sx * s + sy * c};
}

bool Orientation::IsRotated() const {
    return std::fabs(std::fmod(z, 180.0f)) > 0.001f;
}

}  // namespace Tavo
