#pragma once
#include "tests/game/ScreenBox.h"

#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"

#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// The shown buttons under `root` that a tap can land on, by name, with their boxes on the screen. A list's
// own surface, which takes only the wheel, is left out: its rows lie over it by design.
inline std::vector<std::pair<std::string, Box>> TapTargets(const engine::SceneObject& root) {
    std::vector<std::pair<std::string, Box>> targets;
    for (Button* button : root.GetComponentsInChildren<Button>(false)) {
        // A click nobody listens to: only the button's own forwarding to its template event, which has none.
        const bool clickless = button->onClick.SubscriberCount() <= 1 &&
                               button->clickEvent.templateListenerCount() == 0 && button->onLongClick.IsEmpty();
        if (clickless && !button->onScroll.IsEmpty()) continue;
        targets.emplace_back(button->sceneObject()->name(), ScreenBox(button->sceneObject()));
    }
    return targets;
}

}  // namespace Tavo::testing
