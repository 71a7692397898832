#pragma once

namespace Tavo {

// The build features whose use is counted for the build tips.
enum class BuildFeature { Symmetry = 0, Stages = 1, AreaSelect = 2, DoubleClickSelect = 3 };

}  // namespace Tavo
