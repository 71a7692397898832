#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// The running warp-to of the map.
class MapTimewarpTo : public engine::Behaviour {
public:
    struct Warp {
        enum class Kind { None, ToTime, ToNavigationEvent };
        Kind kind = Kind::None;
        double endTime = 0;    // world time it ends at
        bool reached = false;  // towards the navigation event: set by the map once it is there
    };

    Warp warp;

    void OnStopTimewarp() { warp = {}; }
};

}  // namespace Tavo
