#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Tavo {

// Switches the listed objects off when the scene loads, so they can stay visible while the scene is edited.
class DeactivateOnAwake : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> a;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
