#pragma once
#include "src/logs/LogEntryCallback.h"
#include "src/logs/LogId.h"
#include "src/stats/State_Atmosphere.h"
#include "src/stats/State_Orbit.h"

#include "src/foundation/io/JsonField.h"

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

    using LogEntryCallback = Tavo::LogEntryCallback;

    // Whether the body is where the space centre stands: by the code name the system gives it (some
    // rewards and texts hold for any body of that name), or as the very body.
    static bool IsHomeByName(const Planet& planet);
    static bool IsHome(const Planet& planet);

    // The flight-log builders, shared by the live toasts and the end-mission replay so both read and pay
    // the same. Each calls `addLog` at most once. Rewards are in funds and scaled by the planet's reward
    // multiplier where noted in the source; angles in degrees.

    // The entry of a flight that ends at `location`: a safe return when `recovered` (the replayed
    // history ends on the ground) on the space centre's planet.
    static void LogRecovery(const LogEntryCallback& addLog, const Location& location, bool recovered);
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
    // `height` in metres; a milestone, so a whole number.
    static void LogHeight(const LogEntryCallback& addLog, double height);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("Landed", &LogsModule::Landed),
                          JsonField("Takeoff", &LogsModule::Takeoff),
                          JsonField("Atmosphere", &LogsModule::Atmosphere),
                          JsonField("Orbit", &LogsModule::Orbit), JsonField("Crash", &LogsModule::Crash)};
    }
};

}  // namespace Tavo
