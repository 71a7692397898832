#pragma once
#include "src/world/maps/WarpChoice.h"

#include "src/world_base/Planet.h"

#include "engine/core/Ref.h"

namespace Tavo {

// A point of the object's own orbit: a world angle around a planet.
class OrbitPointChoice : public WarpChoice {
public:
    engine::Ref<Planet> planet;
    double angle = 0.0;  // radians

    OrbitPointChoice() = default;
    OrbitPointChoice(engine::Ref<SelectableObject> object, engine::Ref<Planet> planetValue, double angleValue)
        : WarpChoice(object), planet(planetValue), angle(angleValue) {}
};

}  // namespace Tavo
