#include "src/app/services/BuildUIPositioner.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tavo {

engine::Vector3 BuildUIPositioner::SetZ_ScreenSpaceToWorldSpace(engine::Vector3 screenPoint, float z) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return engine::Vector3(screenPoint.x, screenPoint.y, z);
    // The camera looks along +z, so world depth z lies z minus the camera's own z in front of it.
    return camera->ScreenToWorldPoint(
        engine::Vector3(screenPoint.x, screenPoint.y, z - camera->transform()->position().z));
}

void BuildUIPositioner::OnCreate() {
    main = this;
}

}  // namespace Tavo
