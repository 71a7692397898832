#pragma once
#include "src/world/Building.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Puts the assembly building and the launch pad at the launch site of the loaded solar system.
class SpaceCenter : public engine::Behaviour {
public:
    Building vab;
    Building launchPad;

    SpaceCenter() { SkipFrameCallbacks(); }

protected:
    void OnStart() override;
};

}  // namespace Tavo
