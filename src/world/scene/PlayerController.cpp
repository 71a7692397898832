#include "src/world/scene/PlayerController.h"

namespace Tavo::World {

void PlayerController::OnCreate() {
    main = this;
}

void PlayerController::SmoothChangePlayer(Player* next, float time) {
    lastSwitchTime = time;
    player.SetValue(next);
}

}  // namespace Tavo::World
