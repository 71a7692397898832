#pragma once
#include "src/foundation/variables/Double_Reference.h"
#include "src/world/aero/ReferenceHeatModule.h"

#include "engine/core/Ref.h"

#include <string>

namespace Tavo::World {

class Astronaut_EVA;

// An astronaut's jet-pack fuel and temperature. It warms like a part of the lowest heat tolerance, and
// overheating kills the astronaut.
class Astronaut_Resources : public Drag::ReferenceHeatModule {
public:
    Astronaut_Resources();

    engine::Ref<Astronaut_EVA> astronaut;
    double Fuel_DeltaV = 0;  // m/s of a full jet pack; comes with the template
    // Remaining fuel, 0 to 1.
    Variables::Double_Reference fuelPercent;

    // Burns `amount` of the fuel fraction; warns once for every low mark it passes, and when it runs out.
    void ConsumeFuel(double amount);

    std::string Name() const override { return {}; }
    bool IsHeatShield() const override { return false; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override;
};

}  // namespace Tavo::World
