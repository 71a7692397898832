#include "src/world/scene/FlightGameManager.h"

namespace Tavo::World {

void FlightGameManager::OnCreate() {
    GameManager::OnCreate();
    main = this;
}

void FlightGameManager::ExitToMainMenu() {}

}  // namespace Tavo::World
