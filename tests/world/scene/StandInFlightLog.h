#pragma once
#include "src/stats/BranchManager.h"
#include "src/logs/LogEventTracker.h"
#include "src/logs/LogType.h"
#include "src/logs/LogsModule.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// The flight log's replay stood in while it lives, for tests of the end of a mission: each "Log" event of
// a branch of BranchManager::main becomes one entry, "Space", "Orbit" and "Moon" events set those
// milestones, the joining of two histories adds the docking entry "joined" (5 funds) and the end of every
// flight the entry "home" (no id, no reward). The game's hooks come back afterwards.
class StandInFlightLog {
public:
    StandInFlightLog()
        : restore_(LogEventTracker::RestoreFromBranch),
          joined_(LogEventTracker::LogRecovery),
          recovery_(LogsModule::LogRecovery) {
        LogEventTracker::RestoreFromBranch = [](LogEventTracker& tracker, int id, bool& space, bool& orbit,
                                                bool& moon) {
            for (const std::vector<std::string>& event : BranchManager::main->branches.at(id).logEvents) {
                if (event[0] == "Space") space = true;
                if (event[0] == "Orbit") orbit = true;
                if (event[0] == "Moon") moon = true;
                if (event[0] != "Log") continue;
                LogId log{static_cast<LogType>(ToInt(event[4])), ToInt(event[5]), std::nullopt};
                if (!event[6].empty()) log.planet = event[6];
                tracker.AddLog(log, ToInt(event[3]), event[2]);
            }
        };
        LogEventTracker::LogRecovery = [](LogEventTracker& tracker) {
            tracker.AddLog({LogType::Dock, 0, "Earth"}, 5, "joined");
        };
        LogsModule::LogRecovery = [](const LogsModule::LogEntryCallback& add, const Location&, bool) {
            add({LogType::Null, 0, std::nullopt}, 0, "home");
        };
    }
    ~StandInFlightLog() {
        LogEventTracker::RestoreFromBranch = restore_;
        LogEventTracker::LogRecovery = joined_;
        LogsModule::LogRecovery = recovery_;
    }
    StandInFlightLog(const StandInFlightLog&) = delete;
    StandInFlightLog& operator=(const StandInFlightLog&) = delete;

    // A branch event read as one entry: its text, reward (funds) and id ("" for no planet).
    static std::vector<std::string> Log(const std::string& text, int reward, LogType type = LogType::Height,
                                        int value = 0, const std::string& planet = "") {
        return {"Log",
                "0.0",
                text,
                std::to_string(reward),
                std::to_string(static_cast<int>(type)),
                std::to_string(value),
                planet};
    }

    // A branch of the world's history holding the events.
    static Branch Segment(int parentA, int parentB, double startTime,
                          std::vector<std::vector<std::string>> events) {
        Branch branch;
        branch.parentA = parentA;
        branch.parentB = parentB;
        branch.startTime = startTime;
        branch.logEvents = std::move(events);
        return branch;
    }

private:
    static int ToInt(const std::string& text) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    decltype(LogEventTracker::RestoreFromBranch) restore_;
    decltype(LogEventTracker::LogRecovery) joined_;
    decltype(LogsModule::LogRecovery) recovery_;
};

}  // namespace Tavo::testing
