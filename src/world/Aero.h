#pragma once
#include "src/world/HeatTolerance.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::World::Drag {

class HeatManager;

// A vehicle's aerodynamics: drag, heating and the re-entry look. For now the heat manager it holds and
// the tolerance table.
class Aero : public engine::Behaviour {
public:
    engine::Ref<HeatManager> heatManager;

    // Degrees a level takes before overheating; 0 for a value outside the levels.
    static float GetHeatTolerance(HeatTolerance level);
};

}  // namespace Tavo::World::Drag
