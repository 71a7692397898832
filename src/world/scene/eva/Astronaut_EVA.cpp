#include "src/world/scene/eva/Astronaut_EVA.h"

#include <limits>

namespace Tavo::World {

float Astronaut_EVA::TryWorldSelect(engine::Vector2 /*touchPosition*/) const {
    // Not selectable in the world until it has a body.
    return std::numeric_limits<float>::infinity();
}

}  // namespace Tavo::World
