#pragma once
#include "src/app/services/BuildManager.h"
#include "src/audio/SoundEffect.h"

#include "engine/core/Ref.h"

namespace Tavo {

class AreaSelect;
class BuildCamera;
class BuildGridSize;
class BuildSelector;
class PickGrid;

// The build scene's manager as the scene holds it: the build components the others reach through it (the
// menus and grids are the base's, so code below the build scene finds the same ones).
// For now it fits the build area to the cheats and leaves for the home scene.
class BuildSceneManager : public BuildManager {
public:
    static inline engine::Ref<BuildSceneManager> main;

    engine::Ref<BuildCamera> buildCamera;
    engine::Ref<BuildGridSize> buildGridSize;
    engine::Ref<BuildSelector> selector;
    engine::Ref<AreaSelect> areaSelect;
    engine::Ref<PickGrid> pickGrid;
    SoundEffect destroyPartSound;
    bool symmetryMode = false;

    // Loads the home scene.
    void ExitToHome() override;
    void UpdateBuildSpaceSize() override;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
