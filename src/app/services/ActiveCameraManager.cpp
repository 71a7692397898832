#include "src/app/services/ActiveCameraManager.h"

namespace Tavo::Cameras {

CameraManager* ActiveCameraManager::Camera() {
    return main ? main->activeCamera.Value().Get() : nullptr;
}

void ActiveCameraManager::SetCamera(CameraManager* camera) {
    if (main) main->activeCamera.SetValue(camera);
}

void ActiveCameraManager::OnCreate() {
    main = this;
}

}  // namespace Tavo::Cameras
