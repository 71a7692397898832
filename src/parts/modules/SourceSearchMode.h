#pragma once
#include <cstdint>

namespace Tavo {

// Where a flow looks for its tanks.
enum class SourceSearchMode : std::int32_t {
    Global = 0,    // the rocket's one group of the resource
    Surfaces = 1,  // tanks and pipes touching the flow's surface
    Local = 2,     // the part's own tanks
};

}  // namespace Tavo
