#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// An extra size of a layout element itself: added to its preferred size, taken from every size given.
class FlexWeights2 : public engine::Component {
public:
    float horizontal = 0;
    float vertical = 0;
};

}  // namespace Tavo
