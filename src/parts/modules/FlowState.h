#pragma once
#include <cstdint>

namespace Tavo {

// Whether a flow can move its resource, and why not.
enum class FlowState : std::int32_t {
    NoSource = 0,    // no tank found
    NoResource = 1,  // draining, every source empty
    NoSpace = 2,     // filling, every source full
    CanFlow = 3,     // ready, rate 0
    IsFlowing = 4,   // ready, rate above 0
};

}  // namespace Tavo
