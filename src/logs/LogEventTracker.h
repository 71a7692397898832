#pragma once
#include "src/logs/LogId.h"
#include "src/stats/State_Atmosphere.h"
#include "src/stats/State_Orbit.h"

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Tavo {

class Planet;

// Replays one vehicle's flight history into mission-log entries at the end of a mission, one tracker per
// stretch of history, through the same builders as the live toasts.
class LogEventTracker {
public:
    struct Entry {
        std::string text;
        double reward = 0.0;  // funds
        LogId id;
    };

    double startTime = 0.0;      // world time, s: when the history this tracker replays began
    std::vector<Entry> entries;  // in the order they were logged
    // The flight state where the replay has got to. A history starts at rest on the launch pad.
    bool landed = true;
    engine::Ref<Planet> planet;  // the space centre's planet at first; empty without a loaded system
    State_Orbit orbit = State_Orbit::Sub;
    State_Orbit previousOrbit = State_Orbit::Sub;
    State_Atmosphere atmosphere = State_Atmosphere::Outside;

    LogEventTracker();
    LogEventTracker(std::vector<Entry> entries, double startTime);

    void AddLog(const LogId& id, double reward, const std::string& text);
    // Logs the joining of two histories where this tracker's vehicle is.
    void LogDock();
    // Replays the event records of the world's branch `branchId` in order. Sets (never clears) the
    // milestone flags the flight reached: Earth's space, a low Earth orbit, a landing on the Moon. Records
    // of no known type, with items missing or unreadable, or naming a body the system lacks are skipped.
    void RestoreFromBranch(int branchId, bool& space, bool& lowOrbit, bool& moonLand);

    // The tracker whose history began first (`a` on a tie), with the other's entries after its own.
    static LogEventTracker Merge(LogEventTracker a, LogEventTracker b);
    // No entries, starting at `time`, with the same replay state: the other side of a split goes on from
    // here without repeating what came before.
    LogEventTracker CloneAt(double time) const;

private:
    void Replay(const std::vector<std::string>& record, bool& space, bool& lowOrbit, bool& moonLand);
};

}  // namespace Tavo
