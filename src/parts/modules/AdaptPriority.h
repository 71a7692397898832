#pragma once
#include <cstdint>

namespace Tavo {

// How an adapt point picks one trigger among several; a point lists them in the order they apply.
enum class AdaptPriority : std::int32_t {
    MinDistance = 0,
    MaxDistance = 1,
    MinValue = 2,
    MaxValue = 3,
    ClosestValue = 4,  // nearest to the point's default
};

}  // namespace Tavo
