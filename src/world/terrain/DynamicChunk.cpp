/*
 * Measures to the nearest point of the line from the planet centre to topPosition, taking off a
 * half width that shrinks towards the centre.
 */
#include "src/world/terrain/DynamicChunk.h"

#include <algorithm>

namespace Tavo {

double DynamicChunk::Distance(Double3 v) const {
    const double top = topPosition.sqrMagnitude();
    const double c =
        top > 0.0 ? std::clamp(Double2::Dot(Double2(v.x, v.y), topPosition) / top, 0.0, 1.0) : 0.0;
    const Double3 onLine(topPosition.x * c, topPosition.y * c, 0.0);
    return (onLine - v).magnitude() - c * topSizeHalf;
}

}  // namespace Tavo
