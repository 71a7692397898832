#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PartGrid;

// The build area's grids: the parts of the design, and those set aside because they overlap.
class BuildGrid : public engine::Behaviour {
public:
    engine::Ref<PartGrid> activeGrid;
    engine::Ref<PartGrid> inactiveGrid;
};

}  // namespace Tavo
