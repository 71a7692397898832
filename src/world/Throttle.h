#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Local.h"

namespace Tavo {

// A vehicle's throttle: the switch and level the player sets, and the throttle its engines get.
class Throttle : public DestroyableBehaviour {
public:
    Variables::Bool_Local throttleOn;
    Variables::Float_Local throttlePercent;  // 0 to 1
    Variables::Float_Local output_Throttle;  // 0 to 1

    // The level while the switch is on, else 0.
    void UpdateOutputThrottle();

protected:
    // At creation rather than at start: a rocket made and used in the same frame already has its output.
    void OnCreate() override;
};

}  // namespace Tavo
