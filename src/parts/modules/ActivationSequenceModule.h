#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/UsePartEvent.h"

#include "engine/core/Behaviour.h"

#include <vector>

namespace Tavo {

// Runs the next of a fixed list of actions on each use. `state` counts the steps done and is usually a
// saved part variable, so the sequence goes on where it stopped after a reload.
class ActivationSequenceModule : public engine::Behaviour {
public:
    ActivationSequenceModule() { SkipFrameCallbacks(); }

    Variables::Float_Reference state;
    std::vector<UsePartEvent> steps;

    void Activate(UsePartData& data);
};

}  // namespace Tavo
