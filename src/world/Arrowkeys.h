#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

namespace Tavo {

// A vehicle's turn and reaction-control inputs: the arrow-keys drawer writes the axes, the vehicle reads
// them.
class Arrowkeys : public DestroyableBehaviour {
public:
    // Reaction-control mode, saved with the rocket.
    Variables::Bool_Local rcs;
    // Whether the vehicle can turn at all; comes with its template and is only read.
    Variables::Bool_Local hasTurn;
    Variables::Float_Local turnAxis;  // -1 to 1
    Variables::Vector2_Local rawArrowkeysAxis;
    // Reaction-control translation; the rocket adds the two.
    Variables::Vector2_Local horizontalAxis;
    Variables::Vector2_Local verticalAxis;
};

}  // namespace Tavo
