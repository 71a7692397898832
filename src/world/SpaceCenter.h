#pragma once
#include "src/world/Building.h"
#include "src/world/Location.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class ModelSetup;
class Planet;

// Puts the assembly building and the launch pad at the launch site of the loaded solar system.
class SpaceCenter : public engine::Behaviour {
public:
    Building vab;
    Building launchPad;
    engine::Ref<ModelSetup> buildings;  // the buildings' models

    SpaceCenter() { SkipFrameCallbacks(); }

    // Where the assembly building stands on the launch site's planet; empty without a solar system or
    // its planet.
    static Location AssemblyBuildingLocation();
    // Where its picture stands: the same offset from the pad turned with the site's angle, put on the
    // ground. Empty without a solar system or its planet.
    static Location AssemblyBuildingGround();
    // The terrain's surface on the planet's radius through `point` (planet frame): every building's foot.
    static Double2 GroundBelow(const Planet& planet, Double2 point);

protected:
    void OnStart() override;

private:
    // Both buildings at the launch site; unplaced without a solar system or its planet.
    void Place();
};

}  // namespace Tavo
