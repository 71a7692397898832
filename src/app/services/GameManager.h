#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The flight scene's manager; `main` is present only while the flight scene is loaded.
class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> main;

    // Saves the world, then goes home through the scene loader.
    virtual void ExitToMainMenu() = 0;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
