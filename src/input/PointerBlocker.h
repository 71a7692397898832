#pragma once
#include "src/input/SilentTouchable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Swallows presses on its rectangle: the hit test skips every touchable drawn between it and `skipEnd`
// (that object's subtree included) and goes on below. It never receives events itself.
class PointerBlocker : public engine::Behaviour, public SilentTouchable {
public:
    engine::Ref<engine::RectTransform> skipEnd;

    bool PointcastElement(const TouchPosition& position) override;
    std::vector<int> GetPriority() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavo
