#include "src/builds/BuildSceneManager.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/builds/BuildGridSize.h"

namespace Tavo {

void BuildSceneManager::OnCreate() {
    BuildManager::OnCreate();
    main = this;
}

void BuildSceneManager::ExitToHome() {
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHomeScene();
}

void BuildSceneManager::UpdateBuildSpaceSize() {
    if (BuildGridSize* grid = buildGridSize.Get()) grid->UpdateBuildSpaceSize();
}

}  // namespace Tavo
