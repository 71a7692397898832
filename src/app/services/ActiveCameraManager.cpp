/*
 * Switches cameras through one watched value: SetCamera stores the camera in the scene's manager,
 * and Switch, subscribed in OnStart, turns the old camera's object off and the new one's on.
 * Without a manager SetCamera does nothing.
 */
#include "src/app/services/ActiveCameraManager.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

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

void ActiveCameraManager::OnStart() {
    activeCamera.OnChange() += engine::Handler<CameraManager_Local::Arg, CameraManager_Local::Arg>::Bind(
        this, &ActiveCameraManager::Switch);
}

void ActiveCameraManager::Switch(CameraManager_Local::Arg previous, CameraManager_Local::Arg next) {
    // The first call passes the same camera twice: it ends up active.
    if (CameraManager* old = previous.Get(); old && old != next.Get()) old->sceneObject()->SetActive(false);
    // With a null `next` the old camera has still been turned off, and none is turned on.
    if (CameraManager* now = next.Get()) now->sceneObject()->SetActive(true);
}

}  // namespace Tavo::Cameras
