#pragma once
#include "src/builds/BuildFeature.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo {

// The build tips and the count of how often each build feature was used. For now the count's entry point.
class BuildTutorialPopups : public engine::Behaviour {
public:
    // Counts one use of the feature; with `closeTip` the feature's tip closes when it is shown.
    static inline std::function<void(BuildFeature feature, bool closeTip)> MarkUsed = [](BuildFeature, bool) {
    };
};

}  // namespace Tavo
