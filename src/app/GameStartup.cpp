#include "src/app/GameStartup.h"

#include "src/app/BaseScene.h"
#include "src/app/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/device/AppSessions.h"

#include <map>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

std::map<std::string, std::vector<GameStartup::Addition>>& Additions() {
    static std::map<std::string, std::vector<GameStartup::Addition>> additions;
    return additions;
}

}  // namespace

void GameStartup::AddToScene(std::string name, Addition addition) {
    Additions()[std::move(name)].push_back(std::move(addition));
}

void GameStartup::ClearAdditions() {
    Additions().clear();
}

void GameStartup::RegisterScenes(engine::Scenes& scenes) {
    scenes.Register(SceneLoader::SceneName("Base"), &BaseScene::Build);
    for (const char* name : {"Home", "Hub", "World", "Build"}) {
        const std::string scene = SceneLoader::SceneName(name);
        if (scenes.BuildIndexOf(scene) >= 0) continue;
        // A copy: the builder runs whenever the scene loads, long after registration.
        scenes.Register(scene, [additions = Additions()[name]](engine::Scene& built) {
            for (const Addition& addition : additions) addition(built);
        });
    }
}

void GameStartup::Start(engine::Engine& engine) {
    // Counted now, so a run in which nothing reads the count still counts.
    engine::AppSessions::RecordStart();
    RegisterScenes(engine.scenes());
    SceneLoader::Initialize();
    // The engine's first scene; the scene loader makes it the active one once it has loaded.
    engine.scenes().LoadAsync(SceneLoader::SceneName("Home"));
}

}  // namespace Tavo
