#include "src/app/GameStartup.h"

#include "src/app/BaseScene.h"
#include "src/app/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"

namespace Tavo {

void GameStartup::RegisterScenes(engine::Scenes& scenes) {
    scenes.Register(SceneLoader::SceneName("Base"), &BaseScene::Build);
    for (const char* name : {"Home", "Hub", "World", "Build"}) {
        const std::string scene = SceneLoader::SceneName(name);
        if (scenes.BuildIndexOf(scene) < 0) scenes.Register(scene, [](engine::Scene&) {});
    }
}

void GameStartup::Start(engine::Engine& engine) {
    RegisterScenes(engine.scenes());
    SceneLoader::Initialize();
    // The engine's first scene; the scene loader makes it the active one once it has loaded.
    engine.scenes().LoadAsync(SceneLoader::SceneName("Home"));
}

}  // namespace Tavo
