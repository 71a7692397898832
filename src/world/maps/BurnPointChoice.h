#pragma once
#include "src/world/maps/WarpChoice.h"

namespace Tavo {

// The navigation's burn point; where and when it is, is read from the transfer window when needed.
class BurnPointChoice : public WarpChoice {
public:
    using WarpChoice::WarpChoice;
};

}  // namespace Tavo
