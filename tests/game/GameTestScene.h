#pragma once
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/foundation/logging/StringLog.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/game/GameLayersScope.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tavo::testing {

// The game started headless as `kestrel` starts it, with all its layers, over an empty data folder of its
// own, up to its home scene. Input, time scale, display and the layers are put back afterwards.
class GameTestScene : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;  // the driver's frame

    void TearDown() override {
        engine::Input::Detach(driver.engine());
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        engine::Display::Reset();
        layers.reset();
    }

    // Fails fatally when the home scene does not become the active one. Past the app's first launch unless
    // asked for it.
    void StartIntoHome(bool online = false, bool firstLaunch = false) {
        engine::Display::Reset();
        layers.emplace(online, firstLaunch);
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        GameStartup::Start(driver.engine());
        if (beforeFirstFrame) beforeFirstFrame();
        const std::string home = SceneLoader::SceneName("Home");
        for (int i = 0; i < 100 && !IsActive(home); ++i) driver.Step();
        ASSERT_TRUE(IsActive(home));
    }

    // The home scene, then the built-in solar system loaded through the game's planet loader; fails
    // fatally when either does not come.
    void StartIntoHomeWithSolarSystem() {
        StartIntoHome();
        ASSERT_TRUE(Base::planetLoader);
        bool loaded = false;
        Base::planetLoader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();
    }

    // A mouse click at a screen point, pressed and released over two frames.
    void ClickAt(engine::Vector2 at) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, true);
        driver.Step();
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, false);
        driver.Step();
    }
    void ClickOn(const engine::SceneObject* object) {
        const auto corners = engine::RectTransform::Of(object->transform())->GetWorldCorners();
        ClickAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    bool IsActive(const std::string& scene) {
        const engine::Scene* active = driver.engine().scenes().activeScene();
        return active && active->name() == scene;
    }

    // The buttons of the shared options menu's built content; none while it has no content.
    static std::vector<Button*> OptionButtons() {
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content) return {};
        return options->content->sceneObject()->GetComponentsInChildren<Button>();
    }
    // Every text of the open options menu, in order; empty while none is open.
    static std::vector<std::string> MenuTexts() {
        std::vector<std::string> texts;
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content || !options->holder->sceneObject()->activeInHierarchy())
            return texts;
        for (TextAdapter* text : options->content->sceneObject()->GetComponentsInChildren<TextAdapter>())
            texts.push_back(text->Text());
        return texts;
    }
    static std::string LabelOf(const Button* button) {
        return button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text();
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{kFrameSeconds};
    std::optional<GameLayersScope> layers;
    StringLog log;  // what loading said
    // Run by StartIntoHome once the base scene is built, before the first frame.
    std::function<void()> beforeFirstFrame;
};

}  // namespace Tavo::testing
