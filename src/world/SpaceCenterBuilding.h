#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class WorldLoader;
class WorldLocation;

// Keeps a space-centre building at its world location in the scene while it is loaded; at the scene
// origin otherwise.
class SpaceCenterBuilding : public engine::Behaviour {
public:
    engine::Ref<WorldLocation> location;

    SpaceCenterBuilding() { SkipFrameCallbacks(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Place();

    engine::Ref<WorldLoader> loader;
};

}  // namespace Tavo
