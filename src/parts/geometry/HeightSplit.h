#pragma once
#include "src/parts/geometry/Line.h"

#include <span>
#include <vector>

namespace Tavo {

// A list of pieces along a pipe's height that can be cut at given heights, so that pipes, textures and
// colours can be brought to common heights before they are meshed together.
class HeightSplit {
public:
    virtual ~HeightSplit() = default;

    // `heights` are sorted ascending.
    virtual void Split(const std::vector<float>& heights) = 0;
    virtual std::vector<float> GetSplitHeights() const = 0;

    // Every list's split heights within the range (ends included), without exact duplicates, ascending.
    static std::vector<float> CollectHeights(Line range, std::span<HeightSplit* const> lists);
    // Cuts every list, in order, at the heights of all of them within the range.
    static void SplitAll(Line range, std::span<HeightSplit* const> lists);
};

}  // namespace Tavo
