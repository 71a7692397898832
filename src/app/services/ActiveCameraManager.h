#pragma once
#include "src/app/services/CameraManager_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::Cameras {

// Which camera currently shows the scene; one per scene. Only the active camera's object is active.
class ActiveCameraManager : public engine::Behaviour {
public:
    static inline engine::Ref<ActiveCameraManager> main;

    CameraManager_Local activeCamera;

    // The active camera, or null (also when the scene has no manager).
    static CameraManager* Camera();
    static void SetCamera(CameraManager* camera);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Switch(CameraManager_Local::Arg previous, CameraManager_Local::Arg next);
};

}  // namespace Tavo::Cameras
