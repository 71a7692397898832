#pragma once
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/input/LongClickData.h"
#include "src/input/NotStationaryData.h"
#include "src/input/TouchDelta.h"
#include "src/input/TouchPosition.h"
#include "src/input/ZoomData.h"

#include <vector>

namespace Tavo {

// Anything that takes pointer events from the input manager: buttons, game screens, blockers. The
// touchable found at a press keeps the pointer's events until its release.
class Touchable {
public:
    virtual ~Touchable() = default;

    virtual void OnInputStart(const InputStartData& data) = 0;
    virtual void OnMouseExit() = 0;
    virtual void OnLongClick(const LongClickData& data) = 0;
    virtual void OnInputStay(const InputStayData& data) = 0;
    virtual bool PointcastElement(const TouchPosition& position) = 0;
    virtual void OnMouseEnter() = 0;
    virtual void OnDrag(const TouchDelta& delta) = 0;
    virtual void OnZoom(const ZoomData& data) = 0;
    virtual void OnNotStationary(const NotStationaryData& data) = 0;
    virtual void OnInputEnd(const InputEndData& data) = 0;
    // Draw-order key for the hit test: the touchable drawn on top sorts first.
    virtual std::vector<int> GetPriority() = 0;
};

}  // namespace Tavo
