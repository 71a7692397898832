#pragma once
#include "engine/core/HandlerList.h"

namespace Tavo {

// What all parts used by one action share: a tap or a fired stage.
class UsePartSharedData {
public:
    explicit UsePartSharedData(bool fromStaging) : fromStaging(fromStaging) {}

    // The parts are used by firing a stage.
    bool fromStaging;
    // Runs once after every part of the action was used; separations go here so they happen last.
    engine::HandlerList<> onAllUsed;
    // Set by the first module that must act once per action (the reaction-control toggle), so the others
    // of this action skip.
    bool handledOnce = false;
};

}  // namespace Tavo
