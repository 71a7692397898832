#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Bool_Local.h"

namespace Tavo {

// A vehicle's turn and reaction-control inputs. For now the reaction-control switch.
class Arrowkeys : public DestroyableBehaviour {
public:
    // Reaction-control mode, saved with the rocket.
    Variables::Bool_Local rcs;
};

}  // namespace Tavo
