#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// A part module that keeps its part to one kind of world, whatever has been bought.
class FeatureAvailability : public engine::Behaviour {
public:
    FeatureAvailability() { SkipFrameCallbacks(); }

    bool careerOnly = false;
    bool sandboxOnly = false;  // refused in career and challenge worlds

    // Whether the open world lets the part be used.
    bool Allowed() const;
};

}  // namespace Tavo
