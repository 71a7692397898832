#pragma once
#include "src/foundation/variables/Composed_Vector2.h"

namespace Tavo {

// One snap point of a magnet module.
struct MagnetPoint {
    Variables::Composed_Vector2 position;  // module-local
    bool occupied = false;                 // touches another snap point; written by UpdateOccupied
};

}  // namespace Tavo
