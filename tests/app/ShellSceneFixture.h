#pragma once
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/SceneLoader.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo::testing {

// Records when the scene loader opens and closes its loading screen.
class LoadingScreenProbe : public I_LoadingScreen {
public:
    void Open() override {
        open = true;
        ++opens;
    }
    void Close() override {
        open = false;
        ++closes;
    }

    bool open = false;
    int opens = 0;
    int closes = 0;
};

// The game started as `kestrel` starts it, headless, in a data folder of its own, and run until the home
// scene is the active one. The loading screen is a probe.
class ShellScene : public ::testing::Test {
protected:
    ShellScene() {
        engine::Display::Reset();
        GameStartup::Start(driver.engine());
        loader()->loadingScreen = loading;
        StepUntilIdle();
    }
    ~ShellScene() override { engine::Display::Reset(); }

    SceneLoader* loader() const { return Base::sceneLoader.Get(); }
    engine::Scenes& scenes() { return driver.engine().scenes(); }
    std::string ActiveName() {
        const engine::Scene* active = scenes().activeScene();
        return active ? active->name() : "";
    }
    bool IsLoaded(const char* baseName) { return scenes().FindLoaded(SceneLoader::SceneName(baseName)); }
    // Frames until no scene change runs (at most a second's worth).
    void StepUntilIdle() {
        for (int i = 0; i < 60 && (loader()->isLoading || scenes().IsBusy()); ++i) driver.Step();
    }

    engine::testing::ScopedDataFolder data;
    LogCounter log;
    engine::HeadlessDriver driver;
    std::shared_ptr<LoadingScreenProbe> loading = std::make_shared<LoadingScreenProbe>();
};

}  // namespace Tavo::testing
