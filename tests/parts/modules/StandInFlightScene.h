#pragma once
#include "src/app/services/GameManager.h"

namespace Tavo::testing {

// Stands for the flight scene: GameManager::main while it lives, and it never leaves for the menu.
class StandInFlightScene final : public GameManager {
public:
    void ExitToMainMenu() override {}
};

}  // namespace Tavo::testing
