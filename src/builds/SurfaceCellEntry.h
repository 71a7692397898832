#pragma once
#include "src/foundation/util/Line2.h"

namespace Tavo {

// One rocket surface segment in the cells of the surface hash. A segment spans several cells;
// `lastVisit` keeps a held segment from matching it once per shared cell.
struct SurfaceCellEntry {
    Line2 line;
    int lastVisit = -1;  // number of the last held segment that looked at it
};

}  // namespace Tavo
