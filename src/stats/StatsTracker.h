#pragma once
#include "src/stats/EventType.h"
#include "src/stats/State_Atmosphere.h"
#include "src/stats/State_Orbit.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace Tavo {

class Location;
class StatsRecorder;

// Turns the once-a-second samples of one vehicle into flight-history event records: landed or taken off,
// height milestones, orbit state, atmosphere layer, re-entry heating and crashes.
struct StatsTracker {
    using Record = std::vector<std::string>;

    // Where a record lies in the world's history. Held as a branch and an index, not a pointer: the
    // branch keeps growing, and appends must not lose the open record.
    struct EventRef {
        int branch = -1;
        std::size_t index = 0;
        EventType kind = EventType::Landed;
        friend bool operator==(const EventRef&, const EventRef&) = default;

        // The stored record; null when the world no longer holds it there.
        Record* Get() const;
    };

    StatsRecorder* recorder = nullptr;
    bool landed = false;
    // Above the planet's radius at the previous sample; +infinity right after a planet change.
    double lastHeight = std::numeric_limits<double>::infinity();
    State_Orbit orbit = State_Orbit::Sub;
    State_Orbit previousOrbit = State_Orbit::Sub;
    State_Atmosphere atmosphere = State_Atmosphere::Outside;
    // The open records of the current heating episode and crash series, edited in place.
    std::optional<EventRef> reentryEvent;
    std::optional<EventRef> crashEvent;

    static State_Orbit ClassifyOrbit(const Location& location, bool landed);
    static State_Atmosphere ClassifyLayer(const Location& location);
    // Whether a vehicle that was landed is landed still: slow, or close to the ground.
    static bool StaysLanded(const Location& location);

    // One sampling step each, called in this order once a second.
    void CheckLanded(const Location& location);
    void CheckHeight(const Location& location);
    void CheckOrbit(const Location& location);
    void CheckAtmosphere(const Location& location);
    // `vehicle`: any component of the vehicle's object; its heatable parts are read.
    void CheckReentry(const Location& location, const engine::Component& vehicle);
    void RecordCrash();

    void ClearReentryEvent() { reentryEvent.reset(); }
    void ClearCrashEvent() { crashEvent.reset(); }

    // The state on entering a new planet: nothing open, not landed, no height yet.
    void ResetForNewPlanet();
};

}  // namespace Tavo
