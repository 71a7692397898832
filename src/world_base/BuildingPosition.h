#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// Where a building stands on the surface of its planet, measured from the space centre's angle.
struct BuildingPosition {
    double horizontalPosition = 365.0;  // m along the surface, clockwise from the centre's angle
    double height = 26.2;               // m above the radius

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("horizontalPosition", &BuildingPosition::horizontalPosition),
                          JsonField("height", &BuildingPosition::height)};
    }
};

}  // namespace Tavo
