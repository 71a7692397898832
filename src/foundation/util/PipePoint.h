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
};

}  // namespace Tavo
