#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Debug overlay switches that part templates may carry. Nothing draws them in this build; they are kept
// so that templates carrying them load.
class PartDebugView : public engine::Component {
public:
    bool drag = false;
    bool attachment = false;
    bool clickCollider = false;
    bool buildCollider = false;
    bool physicsCollider = false;
    bool magnets = false;
    bool adaptTriggers = false;
    bool centerOfMass = false;
    bool thrust = false;
};

}  // namespace Tavo
