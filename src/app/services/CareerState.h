#pragma once
#include "src/foundation/io/JsonField.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Tavo {

// The career record of a world save ("CareerState.txt"): the funds and what has been unlocked, with the
// fixed feature keys that other code tests against the unlock lists (not saved).
struct CareerState {
    // Which unlock list a feature's name is looked up in.
    enum class FeatureKind { Part = 0, Upgrade = 1 };
    using Feature = std::pair<FeatureKind, std::string_view>;

    static constexpr Feature heatShieldFeature{FeatureKind::Part, "Heat Shield_0_0"};
    // Primed booster ignition and the throttle control.
    static constexpr Feature throttleFeature{FeatureKind::Upgrade, "Liquids 1"};
    static constexpr Feature completedTree_1{FeatureKind::Upgrade, "Landing"};
    static constexpr Feature completedTree_2{FeatureKind::Part, "Engine Valiant_0_0"};

    double funds = 0.0;
    std::vector<std::string> unlocked_Parts;
    std::vector<std::string> unlocked_Upgrades;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("funds", &CareerState::funds),
                          JsonField("unlocked_Parts", &CareerState::unlocked_Parts),
                          JsonField("unlocked_Upgrades", &CareerState::unlocked_Upgrades)};
    }
};

}  // namespace Tavo
