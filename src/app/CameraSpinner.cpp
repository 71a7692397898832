/*
 * Adds speed times the unscaled frame time to the rotation: at speed 2, half a second adds 1
 * degree.
 */
#include "src/app/CameraSpinner.h"

#include "src/app/services/CameraManager.h"

#include "engine/core/Time.h"

namespace Tavo {

void CameraSpinner::Update() {
    Cameras::CameraManager* camera = cameraManager.Get();
    if (!camera) return;
    camera->rotation.SetValue(camera->rotation.Value() + engine::Time::unscaledDeltaTime() * speed);
}

}  // namespace Tavo
