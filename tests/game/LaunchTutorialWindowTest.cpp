// The first-flight hints in a 540 x 960 window over the launched pad rocket: each hint's box stays on the
// screen, the throttle and ignition hints left of the throttle window, the ignition one by its switch.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/StringLog.h"
#include "src/tutorials/LaunchTutorial.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tavo {
namespace {

// The hint's box in screen pixels: lower-left and upper-right corners.
std::pair<engine::Vector3, engine::Vector3> BoxOf(engine::SceneObject& hint) {
    // The box is measured on the hint's child named Menu, not on the hint itself. Each hint must
    // have that child, as the result of Find is dereferenced straight away.
    const auto corners = engine::RectTransform::Of(*hint.Find("Menu"))->GetWorldCorners();
    return {corners[0], corners[2]};
}

TEST(LaunchTutorialWindow, EachHintStaysOnTheScreenBesideWhatItPointsAt) {
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    StringLog log;
    // Written before the game starts; the check further down that the throttle hint is already up
    // relies on a first play.
    FileLocations::SetMarker(LaunchTutorial::kFirstTimeMarker);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    WorldSettings worldSettings;
    WorldEntryManager* world = nullptr;
    ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Window", worldSettings, world));
    // The design is stored directly as the persistent build, before the world scene loads, so this
    // test needs no pass through the build scene.
    Base::saver->SaveBuildPersistent(Blueprint(testing::StackedPartSaves({"Engine Hawk_0_0", "Fuel Tank_0_1",
                                                                          "Capsule_0_0", "Parachute_0_0"}),
                                               {}, 0, 0, true),
                                     false);
    Base::sceneLoader->LoadWorldScene(true);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
    app.Frames(30);

    ASSERT_TRUE(World::PlayerController::main && World::FlightMenuLayout::main);
    auto* tutorial = World::PlayerController::main->transform()
                         ->root()
                         ->sceneObject()
                         ->GetComponentInChildren<LaunchTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->throttlePopup && tutorial->throttlePopup->activeSelf());
    // Index 0 is the lower-left corner and index 2 the upper-right, the same order BoxOf relies
    // on.
    const auto throttle = World::FlightMenuLayout::main->throttleWindow->GetWorldCorners();

    struct Hint {
        const char* name;
        // A pointer to member lets the loop fetch the popup from the tutorial and also tell by
        // comparison which hint it is handling.
        engine::Ref<engine::SceneObject> LaunchTutorial::*popup;
    };
    const Hint hints[] = {{"throttle", &LaunchTutorial::throttlePopup},
                          {"use-part", &LaunchTutorial::usePartPopup},
                          {"ignition", &LaunchTutorial::ignitionPopup},
                          {"retry", &LaunchTutorial::retryPopup}};
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.name);
        engine::SceneObject& popup = *(tutorial->*hint.popup);
        // Each hint is switched on by hand, so its place can be measured without flying the rocket
        // to the stage that would bring it up.
        popup.SetActive(true);
        // Gives the newly active hint time to be laid out before the picture and the measurement.
        app.Frames(20);
        ASSERT_TRUE(app.Shot((std::string("flight-hint-") + hint.name).c_str()));
        const auto [low, high] = BoxOf(popup);
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, 540);
        EXPECT_LE(high.y, 960);
        if (hint.popup == &LaunchTutorial::throttlePopup) {
            EXPECT_LE(high.x, throttle[0].x) << "left of the throttle window";
            // Together with the next line this asks for a vertical overlap. With a throttle window
            // from y 100 to 400, a hint from 350 to 450 passes, while one from 410 to 500 fails
            // because 410 is above 400.
            EXPECT_LE(low.y, throttle[2].y);
            EXPECT_GE(high.y, throttle[0].y);
        }
        if (hint.popup == &LaunchTutorial::ignitionPopup) {
            EXPECT_LE(high.x, throttle[0].x) << "left of the throttle window";
            // Compares the vertical centres: for a window from y 100 to 400, the hint's centre
            // must lie strictly below 250.
            EXPECT_LT((low.y + high.y) / 2, (throttle[0].y + throttle[2].y) / 2) << "by its lower half";
        }
        // The throttle hint, already up at the start, comes first in the list, so it too is put
        // away here before the others are shown.
        popup.SetActive(false);
    }
    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
