#pragma once
#include "src/logs/LogId.h"

#include <functional>
#include <string>
#include <vector>

namespace Tavo {

// Replays one vehicle's flight history into mission-log entries at the end of a mission, one tracker per
// stretch of history. The replay itself comes with the flight log; until then the hooks add nothing.
class LogEventTracker {
public:
    struct Entry {
        std::string text;
        double reward = 0.0;  // funds
        LogId id;
    };

    double startTime = 0.0;      // world time, s: when the history this tracker replays began
    std::vector<Entry> entries;  // in the order they were logged
    // Whether the vehicle stands on the ground where the replay has got to; the recovery entry asks it.
    // A history starts on the launch pad.
    bool landed = true;

    LogEventTracker() = default;
    LogEventTracker(std::vector<Entry> entries, double startTime);

    void AddLog(const LogId& id, double reward, const std::string& text);
    // The tracker whose history began first (`a` on a tie), with the other's entries after its own.
    static LogEventTracker Merge(LogEventTracker a, LogEventTracker b);
    // No entries, starting at `time`, with the same replay state: the other side of a split goes on from
    // here without repeating what came before.
    LogEventTracker CloneAt(double time) const;

    // Logs the joining of two histories into the merged tracker.
    static inline std::function<void(LogEventTracker& tracker)> LogRecovery = [](LogEventTracker&) {};
    // Replays the events of the world's branch `branchId` into the tracker; sets (never clears) the
    // milestone flags the flight reached.
    static inline std::function<void(LogEventTracker& tracker, int branchId, bool& space, bool& orbit,
                                     bool& moonLand)>
        RestoreFromBranch = [](LogEventTracker&, int, bool&, bool&, bool&) {};
};

}  // namespace Tavo
