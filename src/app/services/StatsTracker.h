#pragma once

namespace Tavo {

// What the flight recorder currently knows of the vehicle's state.
struct StatsTracker {
    bool landed = false;
};

}  // namespace Tavo
