/*
 * Gathers the split heights of several lists and cuts each list at the shared result.
 */
#include "src/parts/geometry/HeightSplit.h"

#include <algorithm>

namespace Tavo {

std::vector<float> HeightSplit::CollectHeights(Line range, std::span<HeightSplit* const> lists) {
    std::vector<float> heights;
    for (const HeightSplit* list : lists)
        for (float h : list->GetSplitHeights())
            if (h >= range.start && h <= range.end) heights.push_back(h);
    std::sort(heights.begin(), heights.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    return heights;
}

void HeightSplit::SplitAll(Line range, std::span<HeightSplit* const> lists) {
    // The heights are collected before the first cut, so each list is cut at the same set.
    const std::vector<float> heights = CollectHeights(range, lists);
    for (HeightSplit* list : lists) list->Split(heights);
}

}  // namespace Tavo
