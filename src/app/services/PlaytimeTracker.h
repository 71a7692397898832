#pragma once
#include <functional>

namespace Tavo {

// Time the player has spent in the game. Until it is counted, the hook answers no time at all.
class PlaytimeTracker {
public:
    struct Playtime {
        double gameTimeSeconds = 0;
    };

    static inline std::function<Playtime()> GetPlaytime = [] { return Playtime{0.0}; };
};

}  // namespace Tavo
