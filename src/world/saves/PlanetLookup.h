#pragma once
#include "engine/core/Ref.h"

#include <string_view>

namespace Tavo {

class Planet;

// The planets of the loaded solar system by code name.
class PlanetLookup {
public:
    static bool HasPlanet(std::string_view name);
    // Empty when the loaded system has no planet of that name (or none is loaded).
    static engine::Ref<Planet> GetPlanet(std::string_view name);
};

}  // namespace Tavo
