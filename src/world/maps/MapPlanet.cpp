/*
 * Answers the map's questions about one planet by reading it afresh on each call, with harmless
 * defaults while the reference is empty. Its distances scale with the sphere of influence, so the
 * root body, whose SOI is not finite, is measured by its satellites or its radius instead and is
 * refused as a view target.
 */
#include "src/world/maps/MapPlanet.h"

#include "src/translations/TranslationState.h"
#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

double MapPlanet::FocusDistance() const {
    if (!planet) return 0.0;
    if (std::isfinite(planet->SOI)) return planet->SOI * 5.0;
    // Satellites with apoapses of 2e9 and 5e9 m give a focus distance of 2.5e10 m; one without an
    // orbit is skipped.
    double largest = 0.0;
    bool any = false;
    for (const engine::Ref<Planet>& satellite : planet->satellites)
        if (satellite && satellite->orbit) {
            largest = any ? std::max(largest, satellite->orbit->apoapsis) : satellite->orbit->apoapsis;
            any = true;
        }
    // Without satellites there is nothing to frame but the body itself.
    return any ? largest * 5.0 : planet->Radius() * 10.0;
}

Location MapPlanet::Location() const {
    if (!planet) return {};
    return planet->GetLocation(WorldTime::Now());
}

const Trajectory* MapPlanet::Trajectory() const {
    return planet ? &planet->trajectory : nullptr;
}

std::string MapPlanet::EncounterText() const {
    return TranslationState::current().Encounter().ToText();
}

int MapPlanet::OrbitDepth() const {
    return planet ? planet->orbitalDepth : 0;
}

engine::Vector3 MapPlanet::Select_MenuPosition() const {
    return planet && planet->mapHolder ? planet->mapHolder->position() : engine::Vector3();
}

std::string MapPlanet::Select_DisplayName() const {
    return planet ? planet->DisplayName.ToText() : std::string();
}

bool MapPlanet::Focus_FocusConditions(Double2 offset, double distance) const {
    if (!planet) return false;
    // With an SOI of 1e6 m the distance must be below 5e6 m and the offset below 2e6 m, and both
    // limits are exclusive.
    return distance < planet->SOI * 5.0 && offset.magnitude() < planet->SOI * 2.0;
}

double MapPlanet::Navigation_Tolerance() const {
    return planet ? planet->SOI * 0.25 : 0.0;
}

bool MapPlanet::IsViewTarget() const {
    return SelectableObject::IsViewTarget() && planet && std::isfinite(planet->SOI);
}

}  // namespace Tavo
