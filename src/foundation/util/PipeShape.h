#pragma once
#include "src/foundation/util/PipePoint.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// A pipe: cross-sections from bottom to top, as the pipe modules build them.
class PipeShape {
public:
    std::vector<PipePoint> points;

    // Appends a full-width cross-section whose height continues from the previous one by the distance
    // between the two centres (0 for the first).
    void AddPoint(engine::Vector2 position, engine::Vector2 width);
};

}  // namespace Tavo
