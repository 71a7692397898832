#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class Transform;
}

namespace Tavo {

class WorldLoader;
class WorldLocation;

// Keeps a space-centre building at its world location in the scene while it is loaded; at the scene
// origin otherwise. Its picture, when it has one, stands upright on the ground where the space centre says.
class SpaceCenterBuilding : public engine::Behaviour {
public:
    engine::Ref<WorldLocation> location;
    engine::Ref<engine::Transform> picture;  // the drawing, its foot at its origin; optional

    // The ground point (planet frame) the picture stands on, turned to the local vertical there.
    void StandPictureOn(Double2 ground);

    SpaceCenterBuilding() { SkipFrameCallbacks(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Place();

    engine::Ref<WorldLoader> loader;
    std::optional<Double2> pictureGround_;
};

}  // namespace Tavo
