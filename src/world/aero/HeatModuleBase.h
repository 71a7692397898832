#pragma once
#include "src/foundation/util/DragValidity.h"

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace Tavo::World::Drag {

// Something that heats up in an airflow or an exhaust: a part, a heat module on a part, an astronaut.
// A temperature of minus infinity means at ambient and not tracked. Classes deriving from this one name
// the tolerance level type as Drag::HeatTolerance, since the getter below hides it.
class HeatModuleBase : public engine::Behaviour {
public:
    // True while this component is enabled, so drag surfaces built from it notice when it is gone.
    std::shared_ptr<DragValidity> valid = std::make_shared<DragValidity>();

    // Shown in the temperature bars.
    virtual std::string Name() const = 0;
    virtual bool IsHeatShield() const = 0;
    virtual float Temperature() const = 0;
    virtual void SetTemperature(float value) = 0;
    // The heating pass that last reached this object.
    virtual int LastAppliedIndex() const = 0;
    virtual void SetLastAppliedIndex(int value) = 0;
    // Width of the edges facing the airflow in the current pass.
    virtual float ExposedSurface() const = 0;
    virtual void SetExposedSurface(float value) = 0;
    virtual float HeatTolerance() const = 0;
    // Past 1.03 x the tolerance; `fromAerodynamicHeating` is false for exhaust heating.
    virtual void OnOverheat(bool fromAerodynamicHeating) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavo::World::Drag
