#pragma once
#include "src/stats/State_Orbit.h"

namespace Tavo {

// What the flight recorder currently knows of the vehicle's state.
struct StatsTracker {
    bool landed = false;
    State_Orbit orbit = State_Orbit::Sub;
};

}  // namespace Tavo
