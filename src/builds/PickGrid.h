#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

#include <functional>

namespace Tavo {

// The part picker beside the build area. It is shown while its object is active; parts let go over its
// drop area are thrown away. For now it has no drop area.
class PickGrid : public engine::Behaviour {
public:
    // Whether a world point lies over the picker's drop area.
    std::function<bool(engine::Vector2 worldPoint)> IsInsideGrid = [](engine::Vector2) { return false; };

    bool IsShown() const;
};

}  // namespace Tavo
