#pragma once
#include "src/app/services/WorldBaseManager.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildState.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/StackedPartSaves.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/core/LogType.h"
#include "engine/core/HandlerKey.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::testing {

// The game started headless into a fixture world's build scene, loaded from its template as the scene
// loader loads it. Errors the engine logs meanwhile are collected.
class BuildSceneGame : public GameTestScene {
protected:
    void TearDown() override {
        engine::Log::Unsubscribe(errorsKey);
        GameTestScene::TearDown();
    }

    // The fixture world open, before any scene change: `appStarts` earlier starts of the app on this
    // device; `prepare` sets the world up further (its mode, its saves).
    void OpenFixtureWorld(int appStarts, const std::function<void(WorldEntryManager&)>& prepare) {
        if (appStarts > 0) {
            std::filesystem::create_directories(data.path() / ".device");
            std::ofstream(data.path() / ".device" / "app_starts.txt") << appStarts;
        }
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        engine::Log::Subscribe(errorsKey,
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error || type == engine::LogType::Exception)
                                       errors.emplace_back(message);
                               });
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        world->paths = std::make_shared<WorldReference>("Fixture");
        world->settings = std::make_shared<WorldSettings>();
        if (prepare) prepare(*world);
        world->paths->SaveSettings(*world->settings);
        world->insideWorld.SetValue(true);
    }

    // The fixture world's build scene; `persistent` the world's design in progress.
    void OpenBuild(bool askBuildNew, const std::vector<std::string>& persistent = {}, int appStarts = 0,
                   const std::function<void(WorldEntryManager&)>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(OpenFixtureWorld(appStarts, prepare));
        if (!persistent.empty()) {
            Blueprint design;
            design.parts = StackedPartSaves(persistent, 10);
            design.center = 10;
            Blueprint::Save(Base::worldBase->paths->buildPersistentPath, design, "test");
        }
        ASSERT_NO_FATAL_FAILURE(GoToBuild(askBuildNew));
    }

    void GoToBuild(bool askBuildNew) {
        Base::sceneLoader->LoadBuildScene(askBuildNew);
        ASSERT_NO_FATAL_FAILURE(WaitFor("Build"));
        driver.Step();
        manager = BuildSceneManager::main.Get();
        ASSERT_NE(manager, nullptr) << (errors.empty() ? std::string("no error") : errors.front());
    }
    void WaitFor(const char* scene) {
        const std::string name = SceneLoader::SceneName(scene);
        for (int i = 0; i < 200 && (!IsActive(name) || Base::sceneLoader->isLoading); ++i) driver.Step();
        ASSERT_TRUE(IsActive(name)) << scene;
    }

    // Replaces the build with the variants stacked bottom to top on the area's centre line.
    // With `step`, one frame follows, so the statistics are current.
    void Design(const std::vector<std::string>& variants, bool step = true) {
        Blueprint design;
        design.parts = StackedPartSaves(variants, 10);
        design.center = 10;
        StringLog messages;
        BuildState::main->LoadBlueprint(design, messages, false, false, {0, 0}, nullptr);
        EXPECT_EQ(messages.Text(), "");
        if (step) driver.Step();
    }
    std::vector<Part*> ActiveParts() const { return PartGrid::PartsOf(manager->buildGrid->activeGrid); }

    Button* MenuButton(const std::string& label) {
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->holder->sceneObject()->activeInHierarchy()) return nullptr;
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }
    // With `step`, one frame follows.
    void Press(const std::string& label, bool step = true) {
        Button* button = MenuButton(label);
        ASSERT_NE(button, nullptr) << label;
        button->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
        if (step) driver.Step();
    }
    bool LaunchAsked() const {
        return Base::sceneLoader->isLoading && Base::sceneLoader->sceneSettings.launch;
    }

    BuildSceneManager* manager = nullptr;
    engine::HandlerKey errorsKey{this};
    std::vector<std::string> errors;
};

}  // namespace Tavo::testing
