#include "src/builds/BuildSceneManager.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/builds/BuildGridSize.h"

namespace Tavo {

void BuildSceneManager::OnCreate() {
    BuildManager::OnCreate();
    main = this;
}

void BuildSceneManager::OnStart() {}
void BuildSceneManager::LateUpdate() {}
void BuildSceneManager::OnDestroy() {}

void BuildSceneManager::Launch() {}
void BuildSceneManager::OpenMenu() {}
void BuildSceneManager::OpenSaveMenu() {}
void BuildSceneManager::OpenLoadMenu() {}
void BuildSceneManager::AskClear() {}
void BuildSceneManager::ToggleStagingMode() {}
void BuildSceneManager::ToggleSymmetryMode() {}
void BuildSceneManager::UploadPC() {}
void BuildSceneManager::ResumeGame() {}
void BuildSceneManager::ExitToSpaceCenter() {}

void BuildSceneManager::ExitToHome() {
    if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadHomeScene();
}

void BuildSceneManager::GoToLaunch(bool) {}
void BuildSceneManager::SelectAllActiveParts() {}
void BuildSceneManager::OpenExampleRocketsMenu() {}
void BuildSceneManager::LoadExampleRocket(const ExampleRocket&) {}
void BuildSceneManager::AddWarning(std::string_view) {}
void BuildSceneManager::HideNoFuelSourcePopup() {}
void BuildSceneManager::ConfirmOrientationAndLaunch() {}
Part* BuildSceneManager::FindEngineWithoutFuelSource(const std::vector<Part*>&) {
    return nullptr;
}
void BuildSceneManager::OnInputStart(const InputStartData&) {}
void BuildSceneManager::OnNotStationary(const NotStationaryData&) {}
void BuildSceneManager::OnInputEnd(const InputEndData&) {}
void BuildSceneManager::OnLongClick(const LongClickData&) {}
void BuildSceneManager::OnZoom(const ZoomData&) {}
void BuildSceneManager::OnDrag(const TouchDelta&) {}
void BuildSceneManager::OpenPartInfoAt(engine::Vector2, bool) {}
void BuildSceneManager::BeginBuilding(const std::function<void()>&) {}

void BuildSceneManager::UpdateBuildSpaceSize() {
    if (BuildGridSize* grid = buildGridSize.Get()) grid->UpdateBuildSpaceSize();
}

}  // namespace Tavo
