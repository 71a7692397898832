#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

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

    // Selects the point of the player's orbit (or burn point) near `point` (map units); false when none.
    bool TrySelect(engine::Vector2 point);
    void Unselect();
    // The selected point's marker and menu, in the map frame.
    void Draw();
};

}  // namespace Tavo
