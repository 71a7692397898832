#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Extra layout passes after each size a layout element is given (for content the toolkit settles late).
class CycleCount : public engine::Component {
public:
    int cycleCount = 0;
};

}  // namespace Tavo
