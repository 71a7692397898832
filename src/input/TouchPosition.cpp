/*
 * Projects a pixel through the active camera onto the plane at the given depth.
 */
#include "src/input/TouchPosition.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tavo {

engine::Vector2 TouchPosition::World(float z) const {
    Cameras::CameraManager* manager = Cameras::ActiveCameraManager::Camera();
    engine::Camera* camera = manager ? manager->camera.Get() : nullptr;
    if (!camera) return pixel;
    const float cameraZ = camera->transform()->position().z;
    // Depth is passed relative to the camera: a camera at z -10 and a plane at z 0 give 10.
    const engine::Vector3 world = camera->ScreenToWorldPoint({pixel.x, pixel.y, z - cameraZ});
    return {world.x, world.y};
}

}  // namespace Tavo
