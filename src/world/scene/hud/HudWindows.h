#pragma once
#include "engine/math/Rect.h"

#include <vector>

namespace Tavo::World {

// The HUD's windows at the screen's side that the map's menu and labels keep clear of, as shown now, in
// screen pixels: the throttle window. (The height and speed texts' boxes reach far past their words, so
// keeping clear of them would push labels well away from their points.) None outside the flight scene.
class HudWindows {
public:
    static std::vector<engine::Rect> OnScreen();
};

}  // namespace Tavo::World
