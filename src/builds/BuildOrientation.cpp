/*
 * Polls the device's orientation and turns a change into a view rotation, which reaches the camera
 * manager with its sign reversed. Polled and toggled turns both go through SetOrientation, which
 * cancels the turn before it.
 */
#include "src/builds/BuildOrientation.h"

#include "src/app/services/CameraManager.h"
#include "src/builds/BuildCamera.h"
#include "src/ui/widgets/UITween.h"

#include "engine/render/Display.h"

#include <algorithm>

namespace Tavo {

void BuildOrientation::OnCreate() {
    main = this;
}

void BuildOrientation::OnStart() {
    CheckOrientation(engine::Display::orientation());
}

void BuildOrientation::Update() {
    CheckOrientation(engine::Display::orientation());
}

void BuildOrientation::CheckOrientation(engine::ScreenOrientation current) {
    // Acting only on a change lets a toggled rotation last until the device is next turned.
    if (current == lastScreenOrientation) return;
    lastScreenOrientation = current;
    switch (current) {
        case engine::ScreenOrientation::LandscapeLeft:
            SetOrientation(90.0f, false);
            break;
        case engine::ScreenOrientation::LandscapeRight:
            SetOrientation(-90.0f, false);
            break;
        default:
            SetOrientation(0.0f, false);
            break;
    }
}

void BuildOrientation::ToggleOrientation() {
    SetOrientation(rotation == 0.0f ? -90.0f : 0.0f, true);
}

void BuildOrientation::SetOrientation(float newRotation, bool animate) {
    const float oldRotation = rotation;
    rotation = newRotation;
    // The running callback holds its own pointer to this flag, so the flag is set before the
    // reset; dropping the pointer alone would stop nothing.
    if (runningTurn) *runningTurn = true;
    runningTurn.reset();
    if (!animate) {
        SetCameraRotation(-newRotation);
        return;
    }
    auto stopped = std::make_shared<bool>(false);
    runningTurn = stopped;
    engine::Ref<BuildOrientation> self = this;
    UITween::AnimateValue(0.0f, 1.0f, kAnimationSeconds, [self, stopped, oldRotation, newRotation](float t) {
        if (*stopped || !self) return;
        t = std::clamp(t, 0.0f, 1.0f);
        // Going from 0 to -90, the camera passes 45 at t = 0.5 and ends at 90, which is
        // -newRotation.
        self->SetCameraRotation(-oldRotation + (oldRotation - newRotation) * t);
    });
}

void BuildOrientation::SetCameraRotation(float degrees) {
    const BuildCamera* camera = buildCamera.Get();
    if (Cameras::CameraManager* manager = camera ? camera->cameraManager.Get() : nullptr)
        manager->rotation.SetValue(degrees);
}

}  // namespace Tavo
