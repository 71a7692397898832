#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::Cameras {
class CameraManager;
}

namespace Tavo {

// Rolls a scene camera slowly on real time, for the menu background.
class CameraSpinner : public engine::Behaviour {
public:
    engine::Ref<Cameras::CameraManager> cameraManager;
    float speed = 0;  // degrees per second

protected:
    void Update() override;
};

}  // namespace Tavo
