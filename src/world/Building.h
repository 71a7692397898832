#pragma once
#include "engine/core/Ref.h"

namespace Tavo {

class SpaceCenterBuilding;

// One building of the space centre.
struct Building {
    engine::Ref<SpaceCenterBuilding> building;
};

}  // namespace Tavo
