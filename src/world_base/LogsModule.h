#pragma once
#include "src/app/services/LogId.h"
#include "src/foundation/io/JsonField.h"

#include <functional>
#include <string>
#include <tuple>

namespace Tavo {

class Location;

// "ACHIEVEMENT_DATA" of a planet file: which flight-log events the body offers.
struct LogsModule {
    bool Landed = true;
    bool Takeoff = true;
    bool Atmosphere = true;
    bool Orbit = true;
    bool Crash = true;

    // Takes each entry a flight-log builder makes: what was achieved, its reward (funds) and its text.
    using LogEntryCallback = std::function<void(const LogId& id, double reward, const std::string& text)>;
    // Adds the entry of a flight that ends at `location`; `recovered` as the replayed history left it.
    // Nothing until the flight log arrives.
    static inline std::function<void(const LogEntryCallback& addLog, const Location& location,
                                     bool recovered)>
        LogRecovery = [](const LogEntryCallback&, const Location&, bool) {};

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("Landed", &LogsModule::Landed),
                          JsonField("Takeoff", &LogsModule::Takeoff),
                          JsonField("Atmosphere", &LogsModule::Atmosphere),
                          JsonField("Orbit", &LogsModule::Orbit), JsonField("Crash", &LogsModule::Crash)};
    }
};

}  // namespace Tavo
