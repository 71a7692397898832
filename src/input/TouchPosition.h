#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// A pointer's place on the screen, in pixels from the bottom-left corner.
struct TouchPosition {
    engine::Vector2 pixel;

    // The world point under the pointer on the plane at depth z, seen through the active camera; the pixel
    // itself when the scene has no active camera.
    engine::Vector2 World(float z) const;
};

}  // namespace Tavo
