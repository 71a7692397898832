#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// The icon of an object on the map; its owner sets the icon's uniform scale.
class MapIcon : public engine::Behaviour {
public:
    // Turns the icon to `degrees` - 90 about the view axis.
    void SetRotation(float degrees);
};

}  // namespace Tavo
