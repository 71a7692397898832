#pragma once
#include "src/world_base/BuildingPosition.h"

#include "src/world/Location.h"

#include "src/foundation/io/JsonField.h"

#include "engine/core/Ref.h"

#include <string>
#include <tuple>

namespace Tavo {

class Planet;

// Where the space centre of a solar system stands: its planet, the angle of its centre and the launch
// pad's place relative to that angle. Read with the solar system ("Space_Center_Data.txt").
struct SpaceCenterData {
    std::string address = "Earth";  // the planet's code name
    double angle = 90.0;            // degrees, counter-clockwise from +x
    BuildingPosition position_LaunchPad;

    // The loaded planet of that name; empty when the loaded system has none.
    engine::Ref<Tavo::Planet> Planet() const;
    // The launch pad on its planet (no time, at rest); an empty location when the planet isn't loaded.
    Location LaunchPadLocation() const;
    // The same on a given planet, whatever the address says.
    Location LaunchPadLocationOn(const engine::Ref<Tavo::Planet>& planet) const;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("address", &SpaceCenterData::address),
                          JsonField("angle", &SpaceCenterData::angle),
                          JsonField("position_LaunchPad", &SpaceCenterData::position_LaunchPad)};
    }
};

}  // namespace Tavo
