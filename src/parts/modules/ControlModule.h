#pragma once
#include "src/foundation/variables/Bool_Reference.h"

#include "engine/core/Component.h"

namespace Tavo {

// Gives the rocket control: it is controllable while any of its control modules has `hasControl` set,
// and the build scene warns before launching a rocket without one.
class ControlModule : public engine::Component {
public:
    Variables::Bool_Reference hasControl;
};

}  // namespace Tavo
