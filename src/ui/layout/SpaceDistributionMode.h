#pragma once

namespace Tavo {

// How a linear group shares its length among its children.
enum class SpaceDistributionMode { TakeAvailable = 0, DistributeEvenly = 1, DistributeByUse = 2 };

}  // namespace Tavo
