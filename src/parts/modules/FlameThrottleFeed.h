#pragma once
#include "src/foundation/variables/Float_Reference.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class FlameModule;

// Feeds a flame its length every frame from a variable of its part that the template names (an engine's
// "throttle_Out"). The flame itself only draws what it is given.
class FlameThrottleFeed : public engine::Behaviour {
public:
    engine::Ref<FlameModule> flame;  // the flame on this object when the template names none
    Variables::Float_Reference throttle;

protected:
    void OnStart() override;
    // Before the flame rebuilds in its late update.
    void Update() override;
};

}  // namespace Tavo
