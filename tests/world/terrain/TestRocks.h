#pragma once
#include "src/world/terrain/RockData.h"

namespace Tavo::testing {

// Rocks thick enough that every finest chunk of a small test planet carries a few, of sizes on both sides
// of the selectable limit.
inline RockData TestRocks() {
    RockData data;
    data.rockType = "Rock";
    data.rockDensity = 0.2f;
    data.minSize = 0.1f;
    data.maxSize = 0.6f;
    data.powerCurve = 2.0f;
    data.maxAngle = 20.0f;
    return data;
}

}  // namespace Tavo::testing
