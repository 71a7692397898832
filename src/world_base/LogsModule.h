#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// "ACHIEVEMENT_DATA" of a planet file: which flight-log events the body offers.
struct LogsModule {
    bool Landed = true;
    bool Takeoff = true;
    bool Atmosphere = true;
    bool Orbit = true;
    bool Crash = true;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("Landed", &LogsModule::Landed),
                          JsonField("Takeoff", &LogsModule::Takeoff),
                          JsonField("Atmosphere", &LogsModule::Atmosphere),
                          JsonField("Orbit", &LogsModule::Orbit), JsonField("Crash", &LogsModule::Crash)};
    }
};

}  // namespace Tavo
