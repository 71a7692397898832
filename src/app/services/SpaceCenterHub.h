#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The career hub's manager; `main` is present only while the hub scene is loaded.
class SpaceCenterHub : public engine::Behaviour {
public:
    static inline engine::Ref<SpaceCenterHub> main;

    // Saves the world's state, then goes home through the scene loader.
    virtual void ExitToMainMenu() = 0;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
