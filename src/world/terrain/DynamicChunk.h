#pragma once
#include "src/foundation/util/Double2.h"
#include "src/foundation/util/Double3.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

class Chunk;
class DynamicTerrain;

// A node of a dynamic terrain's level-of-detail tree: one pie slice of the planet, shown while the view is
// at the right distance for its level. Owned by its terrain.
class DynamicChunk {
public:
    DynamicTerrain* owner = nullptr;
    DynamicChunk* parentChunk = nullptr;
    DynamicChunk* otherHalf = nullptr;  // set on the first of two halves only
    engine::Ref<Chunk> chunk;
    double from = 0.0;  // start, fraction of the circumference
    int LOD = 0;        // 0 for the eight roots
    double topSizeHalf = 0.0;
    Double2 topPosition;
    double updateSplit = 0.0;  // distances moved at which the chunk is tested again
    double updateMerge = 0.0;
    std::vector<engine::Ref<engine::Transform>> rocks;
    std::vector<double> rockAngles;  // one per rock: radians round the planet, as scattered
    bool shown = false;

    // Of the view point v (relative to the planet centre): to the chunk's centre line, less its half width
    // at the top where the view is beside the slice.
    double Distance(Double3 v) const;
};

}  // namespace Tavo
