#pragma once
#include "engine/math/Color.h"

#include <functional>

namespace Tavo {

class Orbit;

// Turns orbits into map lines. For now only the dashed-orbit entry point that the transfer planners call,
// and it draws nothing until the map's line pools exist.
class OrbitDrawer {
public:
    OrbitDrawer() = delete;

    // A dashed line along the orbit, with its apsis markers and start and end labels when asked.
    static inline std::function<void(Orbit& orbit, bool showApsides, bool showStartLabel, bool showEndLabel,
                                     engine::Color color)>
        DrawOrbitDashed = [](Orbit&, bool, bool, bool, engine::Color) {};
};

}  // namespace Tavo
