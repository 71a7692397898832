#pragma once
#include "src/foundation/variables/Composed_Float.h"

namespace Tavo::Variables {

// A pair of composed bounds; its users read the two values.
struct MinMaxRange {
    Composed_Float min;
    Composed_Float max;
};

}  // namespace Tavo::Variables
