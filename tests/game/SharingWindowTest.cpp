// Shared rockets in a 540 x 960 window: a link opened on the home screen asks which world to load it into,
// the chosen world's build scene shows the downloaded design, and the build scene's link dialog opens
// over it.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/RemoteConfig.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/input/InputEndData.h"
#include "src/parts/Part.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/sharing/RocketData.h"
#include "src/sharing/SharingMenu.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/saves/Blueprint.h"
#include "src/world_base/WorldReference.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/StackedPartSaves.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/AppLinks.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::SharingStandIn;
using engine::testing::WindowedEngine;
using testing::Box;

constexpr const char* kAgent = "stand-in-agent-of-thirty-chars";

// The dialogs' button blue, and the white of a bare fuel tank.
bool IsButtonBlue(engine::Color32 c) {
    // The bounds are strict and alpha is not looked at. White (255, 255, 255) fails on red, since
    // 255 is not below 120, so label text on a button does not count as blue.
    return c.b > 200 && c.r < 120 && c.g > 100 && c.g < 180;
}
bool IsTankWhite(engine::Color32 c) {
    // Each channel must be at least 201, so a white tank under a darkening overlay stops counting
    // once one channel falls to 200. The last check of the test rests on that.
    return c.r > 200 && c.g > 200 && c.b > 200;
}

template <class Test>
int CountIn(const engine::Texture& shot, const Box& box, Test test) {
    // Box edges are cut to whole pixels and the upper edge is left out: x from 100.6 to 120.6
    // reads columns 100 to 119, which is 20 of them. The box is also clipped to the shot, so one
    // that lies wholly outside gives 0 instead of reading past the picture.
    int count = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x)
            if (test(shot.GetPixel(x, y))) ++count;
    return count;
}

engine::Vector2 ScreenPointOf(const Part& part) {
    // The camera is used without a null check, so call this only once a scene with an active
    // camera is running. The point sits half a unit above the part's own position, and z is set to
    // 0 whatever depth the part has.
    const engine::Vector3 at = part.transform()->position();
    const auto* camera = Cameras::ActiveCameraManager::Camera()->camera.Get();
    const engine::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y + 0.5f, 0});
    return {screen.x, screen.y};
}

class SharingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLoopbackAllowedForTesting(true);
        FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
            .WriteText("{\"sharingDomain\":\"" + standIn.BaseUrl() + "\",\"sharingUserAgent\":\"" + kAgent +
                       "\"}");
        // Past the app's first start: no first-play question under the link's.
        FileLocations::TryMarkFirstTime("Has_Ran_App");
        // The test later finds the buttons by these names, so each world must get exactly the name
        // it asked for. With three worlds, picking Beta, neither the first nor the last made,
        // tells a real choice from a fallback to either end of the list.
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            ASSERT_EQ(CreateWorldMenu::CreateWorld(name, "", std::nullopt, std::nullopt, true), name);
        engine::Window::Settings settings;
        settings.width = 540;
        settings.height = 960;
        // A fatal failure inside Open only leaves Open itself. The wrapper ends SetUp as well, so
        // the game is not started without a window.
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        app.Frames(30);
    }
    // The launch address and the two deep link fields are static and outlive the fixture. Left
    // set, they could hand this test's link to the next test in the same process.
    void TearDown() override {
        engine::AppLinks::SetLaunchUrl("");
        DeepLinkHandler::deeplinkUrl_Loaded = DeepLinkHandler::kNone;
        DeepLinkHandler::deeplinkUrl_Moved = DeepLinkHandler::kNone;
        engine::SetLoopbackAllowedForTesting(false);
    }

    // Frames, with a pause between them so the stand-in's answers arrive; bounded.
    template <class Done>
    bool FramesUntil(Done done) {
        // The limit is wall time rather than a number of frames, because an answer over a socket
        // does not arrive after a fixed count of frames. The condition is tested before the first
        // frame, so one that already holds returns true without drawing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static Button* OptionButton(const std::string& label) {
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content) return nullptr;
        // The first button whose text equals the label exactly is returned. Each button in the
        // menu must have a TextAdapter at or below it, because the lookup result is used without a
        // null check.
        for (Button* button : options->content->sceneObject()->GetComponentsInChildren<Button>())
            if (button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text() == label)
                return button;
        return nullptr;
    }

    engine::testing::ScopedDataFolder data;  // first made, last gone
    SharingStandIn standIn{kAgent};
    testing::GameLayersScope layers;
    WindowedEngine app;
};

TEST_F(SharingWindow, ALinkOnTheHomeScreenEndsInTheChosenWorldsBuild) {
    Blueprint design;
    // The tanks are stacked at x = 10 and the design's center is given the same value, so the two
    // agree. Creating parts needs Base::partsLoader, which is ready because SetUp has already
    // started the game.
    design.parts = testing::StackedPartSaves({"Fuel Tank_0_0", "Fuel Tank_0_0", "Fuel Tank_0_0"}, 10);
    design.center = 10;
    const std::string id = standIn.AddRocket({RocketData::Encode(JsonFiles::ToJson(design)), "1.0", ""});

    // The link is activated while the home screen is running, not set as the launch address, so
    // this covers a link that arrives in mid-session. The frames after it give the menu time to
    // open.
    engine::AppLinks::Activate(standIn.LinkFor(id));
    app.Frames(20);
    OptionsMenu* options = Menu::options.Get();
    ASSERT_TRUE(options && options->holder->sceneObject()->activeInHierarchy());
    auto choice = app.Shot("sharing-world-choice");
    ASSERT_TRUE(choice);
    for (const char* world : {"Alpha", "Beta", "Gamma"}) {
        Button* button = OptionButton(world);
        ASSERT_NE(button, nullptr) << world;
        const Box box = testing::ScreenBox(button->sceneObject());
        // More than half of the button's area must be blue, which leaves room for the label and
        // the edges. A button of 200 by 60 pixels covers 12000, so it needs over 6000.
        EXPECT_GT(CountIn(*choice, box, IsButtonBlue), static_cast<int>(box.width() * box.height() / 2))
            << world << ": its button shows over the home screen";
    }
    // The prompt above the buttons, and the home screen's night sky around the dialog.
    const Box panel = testing::ScreenBox(*options->holder);
    // Screen y grows upwards, so the strip from 10 pixels above this button to the panel's top
    // holds the prompt. That takes Alpha's button to be the topmost one.
    const Box first = testing::ScreenBox(OptionButton("Alpha")->sceneObject());
    EXPECT_GT(
        testing::LightPixels(*choice, {{panel.min.x, first.max.y + 10}, {panel.max.x, panel.max.y}}, 500),
        500)
        << "the prompt shows";
    // The strip is 100 pixels high and starts 20 above the panel. In a shot 540 pixels wide it
    // covers 54000 pixels, and fewer than 1080 of them, one in fifty, may be light, which leaves
    // room for stars.
    const Box sky{{0, panel.max.y + 20}, {static_cast<float>(choice->width()), panel.max.y + 120}};
    EXPECT_LT(testing::LightPixels(*choice, sky, 300), static_cast<int>(sky.width() * sky.height() / 50));

    OptionButton("Beta")->onClick.Invoke(InputEndData{InputType::MouseLeft, {}, true});
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
    // An active build scene is not enough, as the design still has to arrive. The order of the
    // tests matters: main is checked for null and for having started before its grid is read. The
    // loading menu must be gone too, or it would cover the shot.
    ASSERT_TRUE(FramesUntil([] {
        return BuildSceneManager::main && BuildSceneManager::main->hasStarted() &&
               PartGrid::PartsOf(BuildSceneManager::main->buildGrid->activeGrid).size() == 3 &&
               !Menu::loading->menuHolder->activeInHierarchy();
    }));
    app.Frames(20);
    EXPECT_EQ(Base::worldBase->paths->worldName, "Beta");
    auto built = app.Shot("sharing-downloaded");
    ASSERT_TRUE(built);
    for (Part* part : PartGrid::PartsOf(BuildSceneManager::main->buildGrid->activeGrid)) {
        const engine::Vector2 at = ScreenPointOf(*part);
        // The box is 20 by 20 pixels, so at most 400 can count, and over 300 means that more than
        // three quarters of it is white.
        const Box middle{{at.x - 10, at.y - 10}, {at.x + 10, at.y + 10}};
        EXPECT_GT(CountIn(*built, middle, IsTankWhite), 300) << "a downloaded tank shows at its place";
        // The same size of box, 130 to 150 pixels to the left, must hold no white at all. This
        // shows that the white above comes from the tank and not from a pale background.
        const Box beside{{at.x - 150, at.y - 10}, {at.x - 130, at.y + 10}};
        EXPECT_EQ(CountIn(*built, beside, IsTankWhite), 0) << "the build area beside it is bare";
    }

    BuildSceneManager::main->downloadMenu->AskForLink();
    app.Frames(20);
    TextInputMenu* input = Menu::textInput.Get();
    ASSERT_TRUE(input && input->holder->sceneObject()->activeInHierarchy());
    auto dialog = app.Shot("sharing-link-dialog");
    ASSERT_TRUE(dialog);
    const Box holder = testing::ScreenBox(input->holder->sceneObject());
    EXPECT_GT(CountIn(*dialog, holder, IsButtonBlue), 2000) << "the confirm button shows";
    // The dialog dims what lies under it: the tanks are no longer white.
    const engine::Vector2 tank =
        ScreenPointOf(*PartGrid::PartsOf(BuildSceneManager::main->buildGrid->activeGrid).front());
    // The same spot held over 300 white pixels before the dialog opened, so a count of 0 now can
    // only come from what is drawn over the tank.
    EXPECT_EQ(CountIn(*dialog, {{tank.x - 10, tank.y - 10}, {tank.x + 10, tank.y + 10}}, IsTankWhite), 0);
}

}  // namespace
}  // namespace Tavo
