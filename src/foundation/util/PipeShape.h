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
    // As AddPoint, with `end` as the right end of the cross-section instead of its centre.
    void AddPointByEnd(engine::Vector2 end, engine::Vector2 width);
    // The width at height h, interpolated between the two points around it; past the top, the last one's.
    // The shape must not be empty.
    engine::Vector2 GetWidthAtHeight(float h) const;
};

}  // namespace Tavo
