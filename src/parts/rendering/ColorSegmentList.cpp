/*
 * Forwards to HeightSplitWalk on the held segments, so fewer than two heights leave no segments at
 * all.
 */
#include "src/parts/rendering/ColorSegmentList.h"

#include "src/parts/rendering/HeightSplitWalk.h"

namespace Tavo {

void ColorSegmentList::Split(const std::vector<float>& heights) {
    HeightSplitWalk::Split(colors.segments, heights);
}

std::vector<float> ColorSegmentList::GetSplitHeights() const {
    return HeightSplitWalk::SplitHeights(colors.segments);
}

}  // namespace Tavo
