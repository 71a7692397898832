#pragma once
#include "src/parts/modules/AdaptTriggerPoint.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Tavo {

// The trigger points of a part: the values it offers to adapting neighbours.
class AdaptTriggerModule : public engine::Behaviour, public I_InitializePartModule {
public:
    std::vector<AdaptTriggerPoint> points;
    std::map<std::int32_t, AdaptPoint*> occupied;  // occupants of shared points by share index

    std::int32_t Priority() const override { return 0; }
    // Claims the points and, in the build scene, re-adapts the design when one is switched.
    void Initialize() override;

private:
    bool started_ = false;
};

}  // namespace Tavo
