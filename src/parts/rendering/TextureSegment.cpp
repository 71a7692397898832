/*
 * Cuts in proportion: heights 0 to 4 showing rows 0 to 1, cut to 1 to 3, show 0.25 to 0.75.
 */
#include "src/parts/rendering/TextureSegment.h"

namespace Tavo {

TextureSegment TextureSegment::Cut(Line range) const {
    TextureSegment piece = *this;
    piece.heightRange = range;
    piece.uvRange = {uvRange.Lerp(heightRange.InverseLerp(range.start)),
                     uvRange.Lerp(heightRange.InverseLerp(range.end))};
    return piece;
}

}  // namespace Tavo
