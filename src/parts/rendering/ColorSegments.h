#pragma once
#include "src/parts/rendering/ColorSegment.h"

#include <vector>

namespace Tavo {

// The tints along a pipe, as the pipe mesh's colour choice hands them over.
struct ColorSegments {
    std::vector<ColorSegment> segments;
};

}  // namespace Tavo
