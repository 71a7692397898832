#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tavo {

class InputKey;
class Rocket;
namespace Variables {
class Float_Local;
}
namespace World::Drag {
class AeroData;
}

// The flight scene's manager; `main` is present only while the flight scene is loaded.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> main;

    // Every rocket of the scene in creation order; a rocket's index here is its world address.
    std::vector<engine::Ref<Rocket>> rockets;
    // The scene's aerodynamics settings, set by the flight scene; without them the defaults serve.
    engine::Ref<World::Drag::AeroData> aeroData;

    // Adds the action to the key-down lists of the world and map inputs; nothing without a flight scene.
    static void AddOnKeyDown(InputKey* key, std::function<void()> action);
    // The same for the held-key lists.
    static void AddOnKey(InputKey* key, std::function<void()> action);
    // The key pair (lowers, raises) drives the variable in both inputs; it must outlive the scene.
    static void AddAxis(std::pair<InputKey*, InputKey*> keys, Variables::Float_Local& axis);

    // Saves the world, then goes home through the scene loader.
    virtual void ExitToMainMenu() = 0;

protected:
    void OnCreate() override;
    // The manager's own inputs take the action.
    virtual void AddOnKeyDown_Inputs(InputKey* /*key*/, std::function<void()> /*action*/) {}
    virtual void AddOnKey_Inputs(InputKey* /*key*/, std::function<void()> /*action*/) {}
    virtual void AddAxis_Inputs(std::pair<InputKey*, InputKey*> /*keys*/, Variables::Float_Local& /*axis*/) {}
};

}  // namespace Tavo
