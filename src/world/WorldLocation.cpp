/*
 * Packs an object's three observables into one Location stamped with the current world time, and
 * writes a given Location back into them.
 */
#include "src/world/WorldLocation.h"

#include "src/app/services/WorldTime.h"

namespace Tavo {

Location WorldLocation::Value() const {
    const double time = WorldTime::Now();
    return Location(time, planet.Value(), position.Value(), velocity.Value());
}

void WorldLocation::SetValue(const Location& location) {
    if (!location.planet) return;
    planet.SetValue(location.planet);
    position.SetValue(location.position);
    velocity.SetValue(location.velocity);
}

}  // namespace Tavo
