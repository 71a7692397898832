// The part of LocationData that needs the loaded planets; the rest lives with the record in the shell.
#include "src/app/services/LocationData.h"

#include "src/world/Location.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world_base/Planet.h"

namespace Tavo {

std::optional<Location> LocationData::GetLocation(double time) const {
    engine::Ref<Planet> planet = PlanetLookup::GetPlanet(address);
    if (!planet) return std::nullopt;
    return Location(time, planet, position, velocity);
}

LocationData LocationData::Of(const Location& location) {
    LocationData data;
    if (const Planet* planet = location.planet.Get()) data.address = planet->codeName;
    data.position = location.position;
    data.velocity = location.velocity;
    return data;
}

}  // namespace Tavo
