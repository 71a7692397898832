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
    engine::HandlerList<> afterUse;
    // Set by the first reaction-control module that toggled, so the others of this action skip.
    bool rcsToggled = false;
};

}  // namespace Tavo
