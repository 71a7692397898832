/*
 * Listens for changes of the active camera from start to destruction and looks up the capture
 * component again on each one.
 */
#include "src/app/BlurSourceBinder.h"

#include "src/app/BlurCapture.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/Handler.h"

namespace Tavo {

void BlurSourceBinder::OnStart() {
    // Runs Bind once at once, then on every change of camera.
    if (Cameras::ActiveCameraManager* manager = Cameras::ActiveCameraManager::main.Get())
        manager->activeCamera.OnChange() += engine::Handler<>::Bind(this, &BlurSourceBinder::Bind);
}

void BlurSourceBinder::OnDestroy() {
    // The manager can be gone by teardown, so it is fetched again here instead of being kept from
    // OnStart.
    if (Cameras::ActiveCameraManager* manager = Cameras::ActiveCameraManager::main.Get())
        manager->activeCamera.OnChange() -= engine::Handler<>::Bind(this, &BlurSourceBinder::Bind);
}

void BlurSourceBinder::Bind() {
    if (Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera())
        source = camera->GetComponent<BlurCapture>();
}

}  // namespace Tavo
