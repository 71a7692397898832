#pragma once
#include "src/world_base/SpaceCenterData.h"

#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/foundation/util/Double2.h"

#include <string>
#include <tuple>

namespace Tavo {

// The launch-pad record of older custom solar systems ("Launch_Pad_Position.txt"): a point relative to the
// planet's centre, turned into a space-centre record once the planet's radius is known.
struct LegacyLaunchPad {
    std::string address = "Earth";
    Double2 position{365.0, 315026.0};  // m from the planet's centre

    // The space centre at 90° with the pad where `position` was, on a planet of `radius` m.
    SpaceCenterData ToSpaceCenterData(double radius) const;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("address", &LegacyLaunchPad::address),
                          JsonField("position", &LegacyLaunchPad::position)};
    }
};

}  // namespace Tavo
