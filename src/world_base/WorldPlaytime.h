#pragma once
#include "src/foundation/io/JsonField.h"

#include <cstdint>
#include <tuple>

namespace Tavo {

// When a world was last played and for how long in all.
struct WorldPlaytime {
    // Local date and time in ticks of 100 ns since 0001-01-01 00:00 (LocalClock).
    std::int64_t lastPlayedTime_Ticks = 0;
    double totalPlayTime_Seconds = 0.0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("lastPlayedTime_Ticks", &WorldPlaytime::lastPlayedTime_Ticks),
                          JsonField("totalPlayTime_Seconds", &WorldPlaytime::totalPlayTime_Seconds)};
    }
};

}  // namespace Tavo
