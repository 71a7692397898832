#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// A level area of a planet's surface, such as a launch site: the terrain is pulled to `height` over `width`
// and blended back over `transition` on each side.
struct FlatZone {
    double height = 0.0;      // m above the radius
    double angle = 0.0;       // rad: the zone's centre around the planet
    double width = 0.0;       // m of level ground
    double transition = 0.0;  // m of blend on each side

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("height", &FlatZone::height), JsonField("angle", &FlatZone::angle),
                          JsonField("width", &FlatZone::width),
                          JsonField("transition", &FlatZone::transition)};
    }
};

}  // namespace Tavo
