#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/foundation/util/Double3.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

// "WorldState.txt": where the flight stood when the world was saved. A new record made inside a world
// looks at the space centre's launch pad on the map; outside a world at the origin, with no map target.
struct WorldState {
    double worldTime = 1000000.0;  // s
    int timewarpPhase = 0;
    bool mapView = false;
    Double3 mapPosition = DefaultMapPosition();  // map view x, y and distance (z)
    std::optional<std::string> mapAddress = DefaultMapAddress();
    std::string targetAddress = "null";
    std::string playerAddress = "null";
    float cameraDistance = 35.0f;

    static Double3 DefaultMapPosition();
    static std::optional<std::string> DefaultMapAddress();

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("worldTime", &WorldState::worldTime),
                          JsonField("timewarpPhase", &WorldState::timewarpPhase),
                          JsonField("mapView", &WorldState::mapView),
                          JsonField("mapPosition", &WorldState::mapPosition),
                          JsonField("mapAddress", &WorldState::mapAddress),
                          JsonField("targetAddress", &WorldState::targetAddress),
                          JsonField("playerAddress", &WorldState::playerAddress),
                          JsonField("cameraDistance", &WorldState::cameraDistance)};
    }
};

}  // namespace Tavo
