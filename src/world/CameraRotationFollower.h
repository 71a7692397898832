#pragma once
#include "src/foundation/variables/Float_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Tavo::Cameras {

// Turns its object (or a list of objects) with the active camera's roll, less an offset, at the end of
// every frame.
class CameraRotationFollower : public engine::Behaviour {
public:
    Variables::Float_Local rotation;  // offset, degrees
    bool listBased = false;
    std::vector<engine::Ref<engine::Transform>> toRotate;

protected:
    void OnFrameEnd() override;
};

}  // namespace Tavo::Cameras
