#pragma once
#include "src/ui/util/SizeSyncMode.h"

#include "engine/math/Vector2.h"

#include <span>

namespace Tavo {

// Per-axis size helpers of the layout engine.
class PointsBounds {
public:
    // The fallback for an empty list or NoSizeChange; else the per-axis average or maximum.
    static engine::Vector2 Combine(engine::Vector2 fallback, std::span<const engine::Vector2> sizes,
                                   SizeSyncMode mode);
    // Per axis the given value where the flag is set, else the current one.
    static engine::Vector2 TakeByFlags(engine::Vector2 current, engine::Vector2 given, bool x, bool y) {
        return {x ? given.x : current.x, y ? given.y : current.y};
    }
};

}  // namespace Tavo
