#include "src/app/SceneLoader.h"

#include "src/app/Base.h"
#include "src/app/PlatformType.h"
#include "src/app/VideoSettings.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/SpaceCenterHub.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/SoundPlayer.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"

#include <cassert>
#include <exception>

namespace Tavo {
namespace {

engine::Scenes& EngineScenes() {
    engine::Engine* engine = engine::Engine::main();
    assert(engine && "SceneLoader: no engine is running");
    return engine->scenes();
}

}  // namespace

std::string SceneLoader::SceneName(std::string_view baseName) {
    std::string name(baseName);
    name += '_';
    name += PlatformName(kPlatform);
    return name;
}

void SceneLoader::Initialize() {
    // Our engine builds scenes on the main thread only, so there is no background loading priority to
    // lower here.
    engine::Scenes& scenes = EngineScenes();
    const std::string baseScene = SceneName("Base");
    for (size_t i = 0; i < scenes.loadedCount(); ++i)
        if (scenes.GetLoaded(i)->name() == baseScene) return;
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadAsync(baseScene);
    // Synchronous: the registry must be filled before anything else runs, so carry the request out now
    // instead of at the start of the next frame.
    while (load && !load->isDone() && scenes.IsBusy()) scenes.RunPendingOperation();
}

void SceneLoader::LoadHomeScene() {
    if (Base::worldBase) Base::worldBase->ExitWorld();
    LoadScene("Home", Settings{});
}

void SceneLoader::LoadHubScene() {
    LoadScene("Hub", Settings{});
}

void SceneLoader::LoadWorldScene(bool launch) {
    Settings settings;
    settings.launch = launch;
    LoadScene("World", settings);
}

void SceneLoader::LoadBuildScene(bool askBuildNew) {
    Settings settings;
    settings.askBuildNew = askBuildNew;
    LoadScene("Build", settings);
}

void SceneLoader::ExitToMainMenu() {
    // Each asked on its own; normally exactly one exists.
    if (GameManager::main) GameManager::main->ExitToMainMenu();
    if (BuildManager::main) BuildManager::main->ExitToHome();
    if (SpaceCenterHub::main) SpaceCenterHub::main->ExitToMainMenu();
}

void SceneLoader::LoadScene(std::string_view baseName, Settings settings) {
    if (isLoading) return;
    // Emptied before anything else happens, also when an action throws: what was collected for this change
    // never runs twice. Actions added while these run are dropped with the rest. A failing action does not
    // stop the change; those after it in the list are skipped with it.
    try {
        onSceneUnload_Once.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    onSceneUnload_Once.Clear();
    sceneSettings = settings;
    StartRoutine(ChangeScene(SceneName(baseName)));
}

engine::Routine SceneLoader::ChangeScene(std::string sceneName) {
    engine::Scenes& scenes = EngineScenes();
    isLoading = true;
    if (loadingScreen) loadingScreen->Open();
    if (Base::sound) Base::sound->Clear3DSounds();

    isUnloading = true;
    // Only a game scene goes: before the first one has loaded the base scene may still be the active one,
    // and it holds this loader.
    std::shared_ptr<engine::AsyncOperation> unload;
    engine::Scene* active = scenes.activeScene();
    if (active && active->name() != SceneName("Base")) unload = scenes.UnloadAsync(active);
    while (unload && !unload->isDone()) co_await engine::NextFrame{};
    isUnloading = false;

    if (VideoSettings::main)
        VideoSettings::main->enableFreeOrientation.SetValue(sceneName == SceneName("Build") ||
                                                            sceneName == SceneName("World"));

    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadAsync(sceneName);
    while (load && !load->isDone()) co_await engine::NextFrame{};
    if (loadingScreen) loadingScreen->Close();
    isLoading = false;
}

void SceneLoader::OnSceneLoaded(engine::Scene* scene) {
    // The base scene is never the active one once a game scene is there.
    if (scene->name() != SceneName("Base")) EngineScenes().SetActiveScene(scene);
}

void SceneLoader::OnEnable() {
    EngineScenes().sceneLoaded += engine::Handler<engine::Scene*>::Bind(this, &SceneLoader::OnSceneLoaded);
}

void SceneLoader::OnDisable() {
    EngineScenes().sceneLoaded -= engine::HandlerKey(this, &SceneLoader::OnSceneLoaded);
}

void SceneLoader::OnApplicationQuit() {
    isUnloading = true;
}

}  // namespace Tavo
