/*
 * Each frame end sets one z rotation outright instead of adding to it: a camera at 30 with an
 * offset of 10 gives 20. Without an active camera the last rotation stays.
 */
#include "src/world/CameraRotationFollower.h"

#include "src/app/services/ActiveCameraManager.h"

#include "engine/core/Transform.h"

namespace Tavo::Cameras {

void CameraRotationFollower::OnFrameEnd() {
    const CameraManager* camera = ActiveCameraManager::Camera();
    if (!camera) return;
    const engine::Quaternion turn =
        engine::Quaternion::Euler(0.0f, 0.0f, camera->rotation.Value() - rotation.Value());
    if (!listBased) {
        transform()->SetRotation(turn);
        return;
    }
    for (const engine::Ref<engine::Transform>& each : toRotate)
        if (each) each->SetRotation(turn);
}

}  // namespace Tavo::Cameras
