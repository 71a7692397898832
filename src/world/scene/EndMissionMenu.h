#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {
class Player;
}

namespace Tavo::World {

// The menu that ends a player's mission (recover or destroy).
class EndMissionMenu : public engine::Behaviour {
public:
    static inline engine::Ref<EndMissionMenu> main;

    std::function<void(Player* player)> OpenEndMissionMenu = [](Player*) {};

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
