/*
 * Subtracts the world point of pixel (0, 0), so the camera's position cancels out.
 */
#include "src/input/TouchDelta.h"

#include "src/input/TouchPosition.h"

namespace Tavo {

engine::Vector2 TouchDelta::DeltaWorld(float z) const {
    return TouchPosition{deltaPixel}.World(z) - TouchPosition{{0, 0}}.World(z);
}

}  // namespace Tavo
