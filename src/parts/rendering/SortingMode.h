#pragma once

namespace Tavo {

// What a SortingSetter writes into its renderer's material.
enum class SortingMode {
    DepthOnly = 0,
    AbsoluteDepth_AndQueue = 1,
    RelativeDepth_AndQueue = 2,
    QueueOnly = 3,
};

}  // namespace Tavo
