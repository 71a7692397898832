#pragma once
#include "src/input/Touchable.h"

namespace Tavo {

// A toolkit widget (slider, input field, drop-down) under the pointer, as the game's hit test sees it:
// it takes the press, drags and zoom so that no game touchable below hears them, and does nothing with
// them itself, since the toolkit's own pointer input drives the widget.
class WidgetTouchable final : public Touchable {
public:
    static WidgetTouchable& instance();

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
    std::vector<int> GetPriority() override { return {}; }  // never registered
};

}  // namespace Tavo
