#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Tavo {

// Debug lines and arrows for working on part geometry, plus the two small vector turns they use. The
// engine has no debug-line layer, so the drawing calls show nothing; they never affect the game picture.
class DebugDraw {
public:
    static void DrawLine(engine::Vector2 a, engine::Vector2 b, engine::Color colour, float size);
    static void DrawArrow(engine::Vector2 start, engine::Vector2 direction, engine::Color colour, float size);

    // A quarter turn counter-clockwise.
    static engine::Vector2 Perpendicular(engine::Vector2 v) { return {-v.y, v.x}; }
    // A counter-clockwise turn by `radians`.
    static engine::Vector2 Rotate(engine::Vector2 v, float radians);
};

}  // namespace Tavo
