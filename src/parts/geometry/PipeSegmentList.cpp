/*
 * Resamples a pipe's cross-sections so that there is one at each requested height, interpolated
 * between the two points around it.
 */
#include "src/parts/geometry/PipeSegmentList.h"

namespace Tavo {

void PipeSegmentList::Split(const std::vector<float>& heights) {
    if (points.empty()) return;
    // A single point has no segment to cut: every height gets that point.
    if (points.size() == 1) {
        points.assign(heights.size(), points.front());
        return;
    }
    std::vector<PipePoint> split;
    split.reserve(heights.size());
    std::size_t index = 0;
    for (float h : heights) {
        // Stops at the last segment so that index + 1 stays valid: with points at 0, 1 and 2,
        // height 2 is still interpolated between 1 and 2.
        if (h >= points[index + 1].height && index < points.size() - 2) ++index;
        split.push_back(PipePoint::LerpByHeight(points[index], points[index + 1], h));
    }
    points = std::move(split);
}

std::vector<float> PipeSegmentList::GetSplitHeights() const {
    std::vector<float> heights;
    heights.reserve(points.size());
    for (const PipePoint& point : points) heights.push_back(point.height);
    return heights;
}

}  // namespace Tavo
