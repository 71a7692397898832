#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Tavo {

// The build scene's interface positioner; `main` is absent outside the build scene. Converts screen points
// to world points at a chosen depth through the build camera.
class BuildUIPositioner : public engine::Behaviour {
public:
    static inline engine::Ref<BuildUIPositioner> main;

    engine::Ref<engine::Camera> cam;

    // The world point under the screen point (pixels, z unused) on the camera ray at world depth z.
    engine::Vector3 SetZ_ScreenSpaceToWorldSpace(engine::Vector3 screenPoint, float z) const;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
