#include "src/world/scene/eva/Astronaut_Resources.h"

#include "src/world/aero/Aero.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"

namespace Tavo::World {

Astronaut_Resources::Astronaut_Resources() {
    SkipFrameCallbacks();
}

float Astronaut_Resources::HeatTolerance() const {
    return Drag::Aero::GetHeatTolerance(Drag::HeatTolerance::Low);
}

void Astronaut_Resources::OnOverheat(bool /*fromAerodynamicHeating*/) {
    if (Astronaut_EVA* owner = astronaut.Get()) EvaManager::DestroyEVA(*owner, true);
}

}  // namespace Tavo::World
