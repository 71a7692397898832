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
    // Saves, then opens the build scene, unless a career player must buy a first unlock; shared designs
    // opened by link call it too.
    virtual void EnterBuild() = 0;
    // Refreshes the research button's progress; tech-tree nodes call it after a purchase.
    virtual void UpdateCareerProgressText() = 0;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
