#pragma once
#include "src/app/PlatformType.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Tavo {

// The objects of a scene that belong to one platform's interface.
struct PlatformSpecific {
    PlatformType platformType = PlatformType::Mobile;
    std::vector<engine::Ref<engine::SceneObject>> affiliatedGameObject;
};

}  // namespace Tavo
