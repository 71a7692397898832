#pragma once
#include "engine/math/Rect.h"

#include <vector>

namespace Tavo::World {

// The HUD's windows at the screen's side that the map's menu and labels keep clear of: the throttle
// window and the height and speed texts, as shown now, in screen pixels. None outside the flight scene.
class HudWindows {
public:
    static std::vector<engine::Rect> OnScreen();
};

}  // namespace Tavo::World
