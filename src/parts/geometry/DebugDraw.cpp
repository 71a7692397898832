/*
 * Reduces a line to an arrow, whose drawing is an empty body, and turns vectors by an angle.
 */
#include "src/parts/geometry/DebugDraw.h"

#include <cmath>

namespace Tavo {

using engine::Vector2;

void DebugDraw::DrawLine(Vector2 a, Vector2 b, engine::Color colour, float size) {
    DrawArrow(a, b - a, colour, size);
}

void DebugDraw::DrawArrow(Vector2, Vector2, engine::Color, float) {}

Vector2 DebugDraw::Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Turning (1, 0) by pi / 2 gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Tavo
