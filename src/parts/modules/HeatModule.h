#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/translations/TranslationVariable.h"
#include "src/world/aero/HeatModuleBase.h"
#include "src/world/aero/HeatTolerance.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Tavo {

class Part;

// A second, separately heated object on a part: a heat shield face or an exposed component with its own
// tolerance, temperature variable and, if wanted, its own name in the heat warnings.
class HeatModule : public World::Drag::HeatModuleBase {
public:
    HeatModule();

    World::Drag::HeatTolerance heatTolerance = World::Drag::HeatTolerance::Low;
    bool isHeatShield = false;
    bool useCustomName = false;
    TranslationVariable customName;
    // Minus infinity until the heating first reaches it.
    Variables::Float_Reference temperature;
    engine::Ref<Part> part;

    std::string Name() const override;
    bool IsHeatShield() const override { return isHeatShield; }
    float Temperature() const override { return temperature.Value(); }
    void SetTemperature(float value) override { temperature.SetValue(value); }
    int LastAppliedIndex() const override { return lastAppliedIndex_; }
    void SetLastAppliedIndex(int value) override { lastAppliedIndex_ = value; }
    float ExposedSurface() const override { return exposedSurface_; }
    void SetExposedSurface(float value) override { exposedSurface_ = value; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override;

protected:
    void OnCreate() override;

private:
    // The heat warnings may ask for the name before this component was set up.
    Part* FindPart() const;

    std::int32_t lastAppliedIndex_ = -1;
    float exposedSurface_ = 0.0f;
};

}  // namespace Tavo
