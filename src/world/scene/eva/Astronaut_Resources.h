#pragma once
#include "src/world/aero/ReferenceHeatModule.h"

#include "engine/core/Ref.h"

#include <string>

namespace Tavo::World {

class Astronaut_EVA;

// An astronaut's jet-pack fuel and temperature. For now the heatable side: it warms like a part of the
// lowest heat tolerance, and overheating kills the astronaut.
class Astronaut_Resources : public Drag::ReferenceHeatModule {
public:
    Astronaut_Resources();

    engine::Ref<Astronaut_EVA> astronaut;

    std::string Name() const override { return {}; }
    bool IsHeatShield() const override { return false; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override;
};

}  // namespace Tavo::World
