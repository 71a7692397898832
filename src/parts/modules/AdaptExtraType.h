#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/parts/modules/AdaptType.h"

namespace Tavo {

// A further connection kind an adapt point takes while `apply` is on, with an offset of its own.
struct AdaptExtraType {
    Variables::Bool_Reference apply;
    AdaptType type = AdaptType::Fuselage;
    float outputOffset = 0.0f;
};

}  // namespace Tavo
