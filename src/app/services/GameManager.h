#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {

class InputKey;
class Rocket;

// The flight scene's manager; `main` is present only while the flight scene is loaded.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> main;

    // Every rocket of the scene in creation order; a rocket's index here is its world address.
    std::vector<engine::Ref<Rocket>> rockets;

    // Adds the action to the key-down lists of the world and map inputs; nothing without a flight scene.
    static void AddOnKeyDown(InputKey* key, std::function<void()> action);

    // Saves the world, then goes home through the scene loader.
    virtual void ExitToMainMenu() = 0;

protected:
    void OnCreate() override;
    // The manager's own inputs take the action.
    virtual void AddOnKeyDown_Inputs(InputKey* /*key*/, std::function<void()> /*action*/) {}
};

}  // namespace Tavo
