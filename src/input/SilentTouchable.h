#pragma once
#include "src/input/Touchable.h"

namespace Tavo {

// A touchable that takes part in the hit test but hears none of the pointer's events: it only decides
// where it stands and what lies under it. Blockers and the stand-in for toolkit widgets build on it.
class SilentTouchable : public Touchable {
public:
    void OnInputStart(const InputStartData&) override {}
    void OnMouseExit() override {}
    void OnLongClick(const LongClickData&) override {}
    void OnInputStay(const InputStayData&) override {}
    void OnMouseEnter() override {}
    void OnDrag(const TouchDelta&) override {}
    void OnZoom(const ZoomData&) override {}
    void OnNotStationary(const NotStationaryData&) override {}
    void OnInputEnd(const InputEndData&) override {}
};

}  // namespace Tavo
