#pragma once
#include "src/parts/geometry/HeightSplit.h"
#include "src/parts/rendering/ColorSegments.h"

#include <vector>

namespace Tavo {

// The tints along a pipe, cut at the heights where the pipe or its textures change. Splitting replaces
// the segments inside the held ColorSegments.
class ColorSegmentList : public HeightSplit {
public:
    ColorSegments colors;

    ColorSegmentList() = default;
    explicit ColorSegmentList(ColorSegments segments) : colors(std::move(segments)) {}

    void Split(const std::vector<float>& heights) override;
    std::vector<float> GetSplitHeights() const override;
};

}  // namespace Tavo
