#pragma once
#include "src/foundation/io/JsonField.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

// One segment of a world's branching flight history: what one vehicle recorded between a split or merge
// and the next. Saved in a world save keyed by its number.
struct Branch {
    int parentA = -1;        // -1 for none
    int parentB = -1;        // only merges have a second parent
    double startTime = 0.0;  // world time, s
    // Each event a list of texts, the first being the event type's name.
    std::vector<std::vector<std::string>> logEvents;
    std::vector<std::string> challengeEvents;
    // Roots only: whether the vehicle stood on the ground when its history began. A vehicle that never
    // lands or takes off records nothing else that tells; saves from before it was kept lack it.
    std::optional<bool> startLanded;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("parentA", &Branch::parentA), JsonField("parentB", &Branch::parentB),
                          JsonField("startTime", &Branch::startTime),
                          JsonField("logEvents", &Branch::logEvents),
                          JsonField("challengeEvents", &Branch::challengeEvents),
                          JsonField("startLanded", &Branch::startLanded)};
    }
};

}  // namespace Tavo
