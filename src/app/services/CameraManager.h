#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"
#include "src/foundation/variables/Float_Local.h"

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Tavo::Cameras {

// A scene camera as the game sees it: the engine camera on the same object and its roll.
class CameraManager : public DestroyableBehaviour {
public:
    engine::Ref<engine::Camera> camera;  // the camera on this object, taken at creation
    Variables::Float_Local rotation;     // roll in degrees

protected:
    void OnCreate() override;
};

}  // namespace Tavo::Cameras
