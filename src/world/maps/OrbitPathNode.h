#pragma once
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <utility>

namespace Tavo {

class Orbit;

// One leg of a planned transfer: the orbit flown, the burn it needs, and how to show it.
class OrbitPathNode {
public:
    using Draw = std::function<void(engine::Color color)>;

    const std::shared_ptr<Orbit> orbit;
    const double cost;  // m/s of burn; -1 for a coast leg that needs none
    // Marks the leg's orbit for display (its encounter, where it meets the target) and draws it.
    const Draw draw;

    OrbitPathNode(std::shared_ptr<Orbit> orbitValue, double costValue, Draw drawValue)
        : orbit(std::move(orbitValue)), cost(costValue), draw(std::move(drawValue)) {}
};

}  // namespace Tavo
