#pragma once
#include "src/parts/geometry/HeightSplit.h"
#include "src/parts/rendering/TextureSegment.h"

#include <vector>

namespace Tavo {

// A laid texture's pieces, cut at the heights where the pipe, the other layers or the tints change.
class TextureSegmentList : public HeightSplit {
public:
    std::vector<TextureSegment> segments;

    TextureSegmentList() = default;
    explicit TextureSegmentList(std::vector<TextureSegment> pieces) : segments(std::move(pieces)) {}

    // One piece per pair of neighbouring heights, each cut from the piece it falls in.
    void Split(const std::vector<float>& heights) override;
    // The first piece's start, then every piece's end.
    std::vector<float> GetSplitHeights() const override;
};

}  // namespace Tavo
