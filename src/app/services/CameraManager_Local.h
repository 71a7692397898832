#pragma once
#include "src/app/services/CameraManager.h"
#include "src/foundation/variables/Obs_Destroyable.h"

namespace Tavo::Cameras {

// An observable camera that forgets it when it is destroyed; the same camera, or two absent ones, is no
// change.
class CameraManager_Local : public Variables::Obs_Destroyable<CameraManager> {
public:
    CameraManager_Local() = default;
    explicit CameraManager_Local(engine::Ref<CameraManager> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo::Cameras
