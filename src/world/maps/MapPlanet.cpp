#include "src/world/maps/MapPlanet.h"

#include "src/world_base/Planet.h"

#include "engine/core/Transform.h"

namespace Tavo {

Location MapPlanet::Location() const {
    // Its own centre, in its own frame.
    return Tavo::Location(planet, Double2(), Double2());
}

const Trajectory* MapPlanet::Trajectory() const {
    return planet ? &planet->trajectory : nullptr;
}

std::string MapPlanet::EncounterText() const {
    return Select_DisplayName();
}

int MapPlanet::OrbitDepth() const {
    return planet ? planet->orbitalDepth : 0;
}

engine::Vector3 MapPlanet::Select_MenuPosition() const {
    return transform()->position();
}

std::string MapPlanet::Select_DisplayName() const {
    return planet ? planet->DisplayName.ToText() : std::string();
}

bool MapPlanet::Focus_FocusConditions(Double2 offset, double distance) const {
    return offset.magnitude() < distance;
}

}  // namespace Tavo
