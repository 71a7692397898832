#pragma once
#include "src/stats/Branch.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Flight-history records as a flight writes them, for tests of the end of a mission.
using Records = std::vector<std::vector<std::string>>;

// A branch of the world's history holding the records.
inline Branch Segment(int parentA, int parentB, double startTime, Records records) {
    Branch branch;
    branch.parentA = parentA;
    branch.parentB = parentB;
    branch.startTime = startTime;
    branch.logEvents = std::move(records);
    return branch;
}

// A height milestone, which logs "Reached ... altitude" and nothing else.
inline std::vector<std::string> HeightRecord(int metres) {
    return {"Height", "1.0", std::to_string(metres)};
}

// The milestones the rating question asks after, each reached from the launch pad on Earth.
inline const Records kReachSpace = {{"Atmosphere", "10.0", "Upper"}, {"Atmosphere", "20.0", "Outside"}};
inline const Records kLowEarthOrbit = {{"Orbit", "30.0", "Low"}};
inline const Records kMoonLanding = {{"Planet", "40.0", "Moon", "0", "0", "0"}, {"Landed", "50.0", "True"}};

}  // namespace Tavo::testing
