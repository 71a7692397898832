#pragma once
#include "src/input/SilentTouchable.h"

namespace Tavo {

// A toolkit widget (slider, input field, drop-down) under the pointer, as the game's hit test sees it:
// it takes the press, drags and zoom so that no game touchable below hears them, and does nothing with
// them itself, since the toolkit's own pointer input drives the widget.
class WidgetTouchable final : public SilentTouchable {
public:
    static WidgetTouchable& instance();

    bool PointcastElement(const TouchPosition& position) override;
    std::vector<int> GetPriority() override { return {}; }  // never registered
};

}  // namespace Tavo
