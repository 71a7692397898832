#pragma once
#include "src/foundation/util/PipePoint.h"
#include "src/parts/geometry/HeightSplit.h"
#include "src/parts/geometry/Line.h"

#include <vector>

namespace Tavo {

// A pipe's cross-sections as a height-split list: splitting puts a cross-section at every given height.
class PipeSegmentList : public HeightSplit {
public:
    std::vector<PipePoint> points;

    PipeSegmentList() = default;
    explicit PipeSegmentList(std::vector<PipePoint> pipePoints) : points(std::move(pipePoints)) {}

    // The heights must include every point's own height (as CollectHeights over the whole pipe gives):
    // the walk along the points moves at most one point per height.
    void Split(const std::vector<float>& heights) override;
    std::vector<float> GetSplitHeights() const override;
    // 0 to the last point's height; the list must not be empty.
    Line GetRange() const { return {0.0f, points.back().height}; }
};

}  // namespace Tavo
