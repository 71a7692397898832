#pragma once
#include "src/world/scene/CheatSettings.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo::World {

// The sandbox cheats screen; long-lived. Without it every cheat is off.
class CheatsMenu : public engine::Behaviour {
public:
    static inline engine::Ref<CheatsMenu> main;

    CheatSettings settings;

    // Shows the switches of `settings` again, at once when `instant` (no animation). Does nothing until the
    // cheats screen has toggles.
    std::function<void(bool instant)> UpdateUI = [](bool) {};

    // The current switches, or all off when there is no menu.
    static CheatSettings Current() { return main ? main->settings : CheatSettings{}; }

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
