/*
 * Sums the columns scaled by x and y, and passes z through.
 */
#include "src/foundation/util/RotationMatrix2.h"

#include "src/foundation/util/Double3.h"

namespace Tavo {

Double3 RotationMatrix2::Rotate(const Double3& v) const {
    return {v.x * column0.x + v.y * column1.x, v.x * column0.y + v.y * column1.y, v.z};
}

}  // namespace Tavo
