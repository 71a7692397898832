/*
 * Implements HeightSplit for texture pieces by handing both operations to HeightSplitWalk, which
 * splits the list in place.
 */
#include "src/parts/rendering/TextureSegmentList.h"

#include "src/parts/rendering/HeightSplitWalk.h"

namespace Tavo {

void TextureSegmentList::Split(const std::vector<float>& heights) {
    HeightSplitWalk::Split(segments, heights);
}

std::vector<float> TextureSegmentList::GetSplitHeights() const {
    return HeightSplitWalk::SplitHeights(segments);
}

}  // namespace Tavo
