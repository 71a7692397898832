#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {
class Location;
namespace Cameras {
class CameraManager;
}
}  // namespace Tavo

namespace Tavo::World {

// The flight scene's three cameras: which one shows the scene, and their common roll, which keeps the
// planet's centre straight down on screen near its surface.
class WorldCameras : public engine::Behaviour {
public:
    static inline engine::Ref<WorldCameras> main;

    engine::Ref<Cameras::CameraManager> world_Camera;
    engine::Ref<Cameras::CameraManager> scaledWorld_Camera;
    engine::Ref<Cameras::CameraManager> map_Camera;

    // Sets the roll to its target at once (entering a scene, teleporting).
    void InstantlyRotateCamera();

    // The roll, in degrees, that puts the planet's centre straight down for a view at `location`.
    static float TargetRotation(const Location& location);
    // The short way from `current` to `target`, in (-180, 180].
    static float RotationDelta(float current, float target);

    float CameraRotation() const { return cameraRotation; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ActivateCamera();
    void UpdateRotation();
    void SetRotation(float degrees);
    float CurrentTarget() const;

    float cameraRotation = 0.0f;    // degrees
    float rotationVelocity = 0.0f;  // smoothing state
};

}  // namespace Tavo::World
