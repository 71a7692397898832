#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class BuildGrid;
class BuildMenus;
class HoldGrid;

// The build scene's manager; `main` is present only while the build scene is loaded.
class BuildManager : public engine::Behaviour {
public:
    static inline engine::Ref<BuildManager> main;

    engine::Ref<BuildMenus> buildMenus;
    engine::Ref<BuildGrid> buildGrid;
    engine::Ref<HoldGrid> holdGrid;

    // Saves the build's state, then goes home through the scene loader.
    virtual void ExitToHome() = 0;
    // Fits the build area to the cheats (an infinite area or not); the build scene's manager does it.
    virtual void UpdateBuildSpaceSize() {}

protected:
    void OnCreate() override;
};

}  // namespace Tavo
