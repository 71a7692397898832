#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PartGrid;

// The parts the player is carrying in the build scene. For now their grid.
class HoldGrid : public engine::Behaviour {
public:
    engine::Ref<PartGrid> holdGrid;
};

}  // namespace Tavo
