#pragma once
#include <string_view>
#include <utility>

namespace Tavo {

// The career record of a world save. Here only the fixed feature keys that other code tests against the
// unlock lists; the saved fields come with the world saves.
struct CareerState {
    // Which unlock list a feature's name is looked up in.
    enum class FeatureKind { Part = 0, Upgrade = 1 };
    using Feature = std::pair<FeatureKind, std::string_view>;

    static constexpr Feature heatShieldFeature{FeatureKind::Part, "Heat Shield_0_0"};
    // Primed booster ignition and the throttle control.
    static constexpr Feature throttleFeature{FeatureKind::Upgrade, "Liquids 1"};
    static constexpr Feature completedTree_1{FeatureKind::Upgrade, "Landing"};
    static constexpr Feature completedTree_2{FeatureKind::Part, "Engine Valiant_0_0"};
};

}  // namespace Tavo
