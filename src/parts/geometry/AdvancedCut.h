#pragma once
#include <vector>

namespace Tavo {

// Per-point cut ranges of a pipe: one entry for every point, or a single entry for all of them.
struct AdvancedCut {
    struct Cut {
        float left = 0.0f;   // fraction across the width where the solid starts
        float right = 1.0f;  // and where it ends
    };

    std::vector<Cut> cuts;
};

}  // namespace Tavo
