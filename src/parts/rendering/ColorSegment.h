#pragma once
#include "src/parts/geometry/Line.h"
#include "src/parts/rendering/Color2.h"

namespace Tavo {

// A tint over a stretch of a pipe's height, blending from its bottom colour to its top colour.
struct ColorSegment {
    Color2 colors;
    Line heightRange;

    // The tint over part of the stretch, its colours taken at the new ends.
    ColorSegment Cut(Line range) const;
};

}  // namespace Tavo
