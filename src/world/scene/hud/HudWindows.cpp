/*
 * Collects the HUD's screen boxes through FlightMenuLayout::main, so the list is empty while no
 * layout is registered or its throttle window is unset or hidden.
 */
#include "src/world/scene/hud/HudWindows.h"

#include "src/world/scene/hud/FlightMenuLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tavo::World {
namespace {

engine::Rect RectOf(const engine::RectTransform& rect) {
    // Corner 0 is taken as the lowest and corner 2 as the opposite, highest one, which holds for
    // an unrotated window.
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

std::vector<engine::Rect> HudWindows::OnScreen() {
    std::vector<engine::Rect> windows;
    const FlightMenuLayout* layout = FlightMenuLayout::main.Get();
    if (!layout) return windows;
    if (const engine::RectTransform* throttle = layout->throttleWindow.Get();
        throttle && throttle->sceneObject()->activeInHierarchy())
        windows.push_back(RectOf(*throttle));
    return windows;
}

}  // namespace Tavo::World
