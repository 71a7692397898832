#pragma once
#include "src/input/Touchable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// Swallows presses on its rectangle: the hit test skips every touchable drawn between it and `skipEnd`
// (that object's subtree included) and goes on below. It never receives events itself.
class PointerBlocker : public engine::Behaviour, public Touchable {
public:
    engine::Ref<engine::RectTransform> skipEnd;

    void OnInputStart(const InputStartData&) override {}
    void OnMouseExit() override {}
    void OnLongClick(const LongClickData&) override {}
    void OnInputStay(const InputStayData&) override {}
    bool PointcastElement(const TouchPosition& position) override;
    void OnMouseEnter() override {}
    void OnDrag(const TouchDelta&) override {}
    void OnZoom(const ZoomData&) override {}
    void OnNotStationary(const NotStationaryData&) override {}
    void OnInputEnd(const InputEndData&) override {}
    std::vector<int> GetPriority() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavo
