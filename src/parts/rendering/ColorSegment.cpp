/*
 * Samples the old blend at both new ends: cutting 0..10 to 5..10 starts at the halfway colour.
 */
#include "src/parts/rendering/ColorSegment.h"

namespace Tavo {

ColorSegment ColorSegment::Cut(Line range) const {
    ColorSegment piece;
    piece.colors = {colors.Lerp(heightRange.InverseLerp(range.start)),
                    colors.Lerp(heightRange.InverseLerp(range.end))};
    piece.heightRange = range;
    return piece;
}

}  // namespace Tavo
