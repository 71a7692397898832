#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// One cross-section of a pipe shape: its centre, its width vector (left end to right end) and three
// numbers along the pipe: the height (distance along the pipe up to this point) and the cut fractions
// across the width where the solid starts and ends.
struct PipePoint {
    engine::Vector2 position;
    engine::Vector2 width;
    float height = 0.0f;
    float cutLeft = 0.0f;
    float cutRight = 1.0f;

    PipePoint() = default;
    // Stores the five values as given.
    PipePoint(engine::Vector2 pointPosition, engine::Vector2 pointWidth, float pointHeight, float left,
              float right)
        : position(pointPosition), width(pointWidth), height(pointHeight), cutLeft(left), cutRight(right) {}

    // t = -1 is the left end, 0 the centre, +1 the right end; a cut fraction c is t = 2c - 1.
    engine::Vector2 GetPoint(float t) const { return position + width * (t / 2.0f); }

    // All five fields interpolated, t clamped to [0, 1].
    static PipePoint Lerp(const PipePoint& a, const PipePoint& b, float t);
    // The point at height h between a and b (clamped to them); a itself when both are at one height.
    static PipePoint LerpByHeight(const PipePoint& a, const PipePoint& b, float h);
};

}  // namespace Tavo
