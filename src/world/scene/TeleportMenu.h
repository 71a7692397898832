#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo::World {

// The flight scene's teleport screen, opened from the cheats. For now the way in; the flight scene
// builds the screen.
class TeleportMenu : public engine::Behaviour {
public:
    static inline engine::Ref<TeleportMenu> main;

    // Picks the player's planet, surface mode, longitude and height 0, and opens.
    std::function<void()> OpenFromCheats = [] {};

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
