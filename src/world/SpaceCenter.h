#pragma once
#include "src/world/Building.h"
#include "src/world/Location.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class ModelSetup;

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

protected:
    void OnStart() override;

private:
    // Both buildings at the launch site; unplaced without a solar system or its planet.
    void Place();
};

}  // namespace Tavo
