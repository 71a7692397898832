#pragma once
#include "src/logs/LogId.h"
#include "src/stats/State_Atmosphere.h"
#include "src/stats/State_Orbit.h"

#include "src/foundation/io/JsonField.h"

#include <functional>
#include <string>
#include <tuple>

namespace Tavo {

class Location;
class Planet;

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

    // The flight-log builders, shared by the live toasts and the end-mission replay so both read and pay
    // the same. Each calls `addLog` at most once.
    static void LogLanded(const LogEntryCallback& addLog, bool landed, const Planet& planet, double angle,
                          bool shortText);
    static void LogDock(const LogEntryCallback& addLog, const Planet& planet, bool landed, State_Orbit orbit);
    static void LogChangedSOI(const LogEntryCallback& addLog, const Planet& newPlanet,
                              const Planet& oldPlanet);
    static void LogLeftCapsule(const LogEntryCallback& addLog, const Planet& planet, bool landed,
                               State_Orbit orbit);
    static void LogCrash(const LogEntryCallback& addLog, const Planet& planet);
    static void LogCollectedRock(const LogEntryCallback& addLog, const Planet& planet, double angle);
    static void LogReentry(const LogEntryCallback& addLog, const Planet& planet, double temperature);
    static void LogAtmosphere(const LogEntryCallback& addLog, const Planet& planet, State_Atmosphere newLayer,
                              State_Atmosphere oldLayer, bool suppressEntering);
    static void LogFlag(const LogEntryCallback& addLog, const Planet& planet, double angle);
    static void LogOrbit(const LogEntryCallback& addLog, const Planet& planet, State_Orbit newState,
                         State_Orbit currentState, State_Orbit previousState);
    static void LogHeight(const LogEntryCallback& addLog, double height);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("Landed", &LogsModule::Landed),
                          JsonField("Takeoff", &LogsModule::Takeoff),
                          JsonField("Atmosphere", &LogsModule::Atmosphere),
                          JsonField("Orbit", &LogsModule::Orbit), JsonField("Crash", &LogsModule::Crash)};
    }
};

}  // namespace Tavo
