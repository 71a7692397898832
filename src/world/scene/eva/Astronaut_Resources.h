#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/world/aero/HeatModuleBase.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace Tavo::World {

class Astronaut_EVA;

// An astronaut's jet-pack fuel and temperature. For now the heatable side: it warms like a part of the
// lowest heat tolerance, and overheating kills the astronaut.
class Astronaut_Resources : public Drag::HeatModuleBase {
public:
    Astronaut_Resources();

    engine::Ref<Astronaut_EVA> astronaut;
    // Minus infinity until heating first reaches it.
    Variables::Float_Reference temperature;

    std::string Name() const override { return {}; }
    bool IsHeatShield() const override { return false; }
    float Temperature() const override { return temperature.Value(); }
    void SetTemperature(float value) override { temperature.SetValue(value); }
    int LastAppliedIndex() const override { return lastAppliedIndex_; }
    void SetLastAppliedIndex(int value) override { lastAppliedIndex_ = value; }
    float ExposedSurface() const override { return exposedSurface_; }
    void SetExposedSurface(float value) override { exposedSurface_ = value; }
    float HeatTolerance() const override;
    void OnOverheat(bool fromAerodynamicHeating) override;

private:
    std::int32_t lastAppliedIndex_ = -1;
    float exposedSurface_ = 0.0f;
};

}  // namespace Tavo::World
