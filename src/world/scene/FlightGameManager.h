#pragma once
#include "src/app/services/GameManager.h"

#include "engine/core/Ref.h"

namespace Tavo {
class GameInputScreen;
class EnvironmentManager;
}  // namespace Tavo

namespace Tavo::World {

// The flight scene's manager as the scene holds it: starts the scene, loads the world or launches the
// blueprint, autosaves, reverts and exits.
class FlightGameManager : public GameManager {
public:
    static inline engine::Ref<FlightGameManager> main;

    // The planets' in-scene environments.
    engine::Ref<EnvironmentManager> environment;
    // Input while the world view shows, and while the map shows.
    engine::Ref<GameInputScreen> world_Input;
    engine::Ref<GameInputScreen> map_Input;

    void ExitToMainMenu() override;

protected:
    void OnCreate() override;
};

}  // namespace Tavo::World
