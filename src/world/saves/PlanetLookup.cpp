/*
 * Finds planets by code name in the current solar system loader's table; a missing loader and an
 * unknown name both give an empty reference, so callers need one check.
 */
#include "src/world/saves/PlanetLookup.h"

#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include <string>

namespace Tavo {

bool PlanetLookup::HasPlanet(std::string_view name) {
    return GetPlanet(name) != nullptr;
}

engine::Ref<Planet> PlanetLookup::GetPlanet(std::string_view name) {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!loader) return {};
    const engine::Ref<Planet>* found = loader->planets.Find(std::string(name));
    return found ? *found : engine::Ref<Planet>{};
}

}  // namespace Tavo
