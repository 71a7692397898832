#pragma once

namespace engine {

// Where a text block sits in its box: vertically upper, middle or lower, and each line left, centred or
// right.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
