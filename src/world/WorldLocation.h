#pragma once
#include "src/world/Location.h"

#include "src/foundation/variables/Double2_Local.h"
#include "src/foundation/variables/Planet_Local.h"

#include "engine/core/Component.h"

namespace Tavo {

// How a scene object (rocket, astronaut, flag, building) publishes where it is: planet, position and
// velocity as three observables, so that other components can follow each change.
class WorldLocation : public engine::Component {
public:
    Variables::Planet_Local planet;
    Variables::Double2_Local position;  // m, relative to the planet
    Variables::Double2_Local velocity;  // m/s, relative to the planet

    // A new location at the current world time (0 without a world clock).
    Location Value() const;
    // Ignored for a location without a planet, so the object keeps its last valid planet. Sets planet,
    // then position, then velocity: a position listener already sees the new planet, not the new velocity.
    void SetValue(const Location& location);
};

}  // namespace Tavo
