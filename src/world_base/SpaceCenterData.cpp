/*
 * Resolves the space centre's stored address and angle into a planet and a launch pad position,
 * looking the planet up in the loader at each call, so the result follows whichever system is
 * loaded.
 */
#include "src/world_base/SpaceCenterData.h"

#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include <cmath>

namespace Tavo {

engine::Ref<Planet> SpaceCenterData::Planet() const {
    if (!Base::planetLoader) return {};
    const engine::Ref<Tavo::Planet>* found = Base::planetLoader->planets.Find(address);
    return found ? *found : engine::Ref<Tavo::Planet>{};
}

Location SpaceCenterData::LaunchPadLocation() const {
    return LaunchPadLocationOn(Planet());
}

Location SpaceCenterData::LaunchPadLocationOn(const engine::Ref<Tavo::Planet>& planet) const {
    if (!planet) return Location{};
    const double radius = planet->Radius();
    // The degree factor is the single-precision one the game has always used.
    const double theta = angle * 0.01745329238474369 - position_LaunchPad.horizontalPosition / radius;
    const double distance = radius + position_LaunchPad.height;
    return Location(planet, Double2(std::cos(theta) * distance, std::sin(theta) * distance),
                    Double2(0.0, 0.0));
}

}  // namespace Tavo
