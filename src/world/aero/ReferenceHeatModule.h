#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/world/aero/HeatModuleBase.h"

#include <cstdint>
#include <limits>

namespace Tavo::World::Drag {

// A heatable object whose temperature is a variable reference (saved with its owner) and whose pass index
// and exposed width are plain fields: the heat modules of parts and an astronaut's resources.
class ReferenceHeatModule : public HeatModuleBase {
public:
    // Minus infinity until the heating first reaches it.
    Variables::Float_Reference temperature;

    ReferenceHeatModule() { temperature.localValue = -std::numeric_limits<double>::infinity(); }

    float Temperature() const override { return temperature.Value(); }
    void SetTemperature(float value) override { temperature.SetValue(value); }
    int LastAppliedIndex() const override { return lastAppliedIndex_; }
    void SetLastAppliedIndex(int value) override { lastAppliedIndex_ = value; }
    float ExposedSurface() const override { return exposedSurface_; }
    void SetExposedSurface(float value) override { exposedSurface_ = value; }

private:
    std::int32_t lastAppliedIndex_ = -1;
    float exposedSurface_ = 0.0f;
};

}  // namespace Tavo::World::Drag
