#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// A pointer movement in screen pixels.
struct TouchDelta {
    engine::Vector2 deltaPixel;

    // The same movement in world units on the plane at depth z.
    engine::Vector2 DeltaWorld(float z) const;
};

}  // namespace Tavo
