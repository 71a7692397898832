#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/translations/TranslationVariable.h"
#include "src/world/aero/ReferenceHeatModule.h"
#include "src/world/aero/HeatTolerance.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Tavo {

class Part;

// A second, separately heated object on a part: a heat shield face or an exposed component with its own
// tolerance, temperature variable and, if wanted, its own name in the heat warnings.
class HeatModule : public World::Drag::ReferenceHeatModule {
public:
    HeatModule();

    World::Drag::HeatTolerance heatTolerance = World::Drag::HeatTolerance::Low;
    bool isHeatShield = false;
    bool useCustomName = false;
    TranslationVariable customName;
    engine::Ref<Part> part;

    std::string Name() const override;
    bool IsHeatShield() const override { return isHeatShield; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override;

protected:
    void OnCreate() override;

private:
    // The heat warnings may ask for the name before this component was set up.
    Part* FindPart() const;
};

}  // namespace Tavo
