#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// A margin around a layout element's children: containers add it to their preferred size and take it
// from what they pass on.
class FlexWeights : public engine::Component {
public:
    float horizontal = 0;
    float vertical = 0;
};

}  // namespace Tavo
