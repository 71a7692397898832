#include "src/app/services/CameraManager.h"

#include "engine/render/Camera.h"

namespace Tavo::Cameras {

void CameraManager::OnCreate() {
    camera = GetComponent<engine::Camera>();
}

}  // namespace Tavo::Cameras
