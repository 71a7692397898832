/*
 * Reduces a list of sizes to a single one, axis by axis.
 */
#include "src/ui/util/PointsBounds.h"

#include <algorithm>

namespace Tavo {

engine::Vector2 PointsBounds::Combine(engine::Vector2 fallback, std::span<const engine::Vector2> sizes,
                                      SizeSyncMode mode) {
    // Also protects the code below, which divides by the count and reads the first element.
    if (sizes.empty()) return fallback;
    switch (mode) {
        case SizeSyncMode::AverageChildSize: {
            engine::Vector2 sum{0, 0};
            for (engine::Vector2 s : sizes) sum += s;
            const float n = static_cast<float>(sizes.size());
            return {sum.x / n, sum.y / n};
        }
        case SizeSyncMode::MaxChildSize: {
            // Width and height are taken separately: (10, 40) and (30, 20) give (30, 40), a size
            // neither has.
            engine::Vector2 max = sizes.front();
            for (engine::Vector2 s : sizes) max = {std::max(max.x, s.x), std::max(max.y, s.y)};
            return max;
        }
        case SizeSyncMode::NoSizeChange:
            break;
    }
    return fallback;
}

}  // namespace Tavo
