// The first-flight tutorial in the real flight scene, headless, over a design launched from the build
// scene: its hints in turn up to lift-off, and the retry hint for a rocket that does not get up.
#include "src/foundation/io/FileLocations.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/EngineModule.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/tutorials/LaunchTutorial.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/scene/PlayerController.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Drives LaunchTutorial through a whole launch. Launch writes the marker files, sends the design
// from the build scene into the World scene and fills tutorial and rocket, so a test calls it
// before anything else. The tests then set the rocket's throttle and engine values directly, step
// frames, and read which popups are active and which markers exist. The starting state is varied
// by two inputs: the first-time marker and the number of earlier app starts.
class LaunchTutorialSceneTest : public testing::BuildSceneGame {
protected:
    const std::vector<std::string> kRocket{"Engine Hawk_0_0", "Fuel Tank_0_1", "Capsule_0_0",
                                           "Parachute_0_0"};

    // A failing ASSERT returns from this function alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with tutorial or rocket still null.
    void Launch(const std::vector<std::string>& design, bool firstTime = true, int appStarts = 0) {
        // The count first: writing a marker counts this run.
        std::filesystem::create_directories(data.path() / ".device");
        // The temporary stream closes at the end of this statement, so the count is on disk before
        // the first SetMarker runs.
        std::ofstream(data.path() / ".device" / "app_starts.txt") << appStarts;
        if (firstTime) FileLocations::SetMarker(LaunchTutorial::kFirstTimeMarker);
        // Set in both cases, so firstTime changes nothing but the tutorial's own marker.
        FileLocations::SetMarker("Tut_Basic_Build");
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
        Design(design);
        manager->Launch();
        // Later sessions warn of a missing heat shield too: launched anyway.
        if (!LaunchAsked()) {
            ASSERT_NO_FATAL_FAILURE(Press(TranslationState::current().Launch_Anyway_Button().ToText()));
        }
        ASSERT_TRUE(LaunchAsked()) << manager->warnings();
        ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
        driver.StepFrames(3);
        ASSERT_TRUE(World::PlayerController::main);
        // Climbs to the root of the controller's hierarchy and searches down from there, so the
        // tutorial need not sit beneath the controller itself.
        tutorial = World::PlayerController::main->transform()
                       ->root()
                       ->sceneObject()
                       ->GetComponentInChildren<LaunchTutorial>(true);
        ASSERT_NE(tutorial, nullptr);
        // The cast gives null for a player that is not a Rocket, which the next assertion catches.
        rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
        ASSERT_NE(rocket, nullptr);
    }
    // An unset reference counts as not shown, so the test need not check it first.
    static bool Shown(const engine::Ref<engine::SceneObject>& popup) { return popup && popup->activeSelf(); }
    void Settle() { driver.StepFrames(30); }
    std::vector<EngineModule*> Engines() const { return rocket->partHolder->GetModules<EngineModule>(); }

    // Both are borrowed from the World scene and stay null until Launch has succeeded.
    LaunchTutorial* tutorial = nullptr;
    Rocket* rocket = nullptr;
};

TEST_F(LaunchTutorialSceneTest, HintsInTurnUpToLiftOff) {
    ASSERT_NO_FATAL_FAILURE(Launch(kRocket));
    // Guards the Engines()[0] accesses below.
    ASSERT_EQ(Engines().size(), 1u);
    EXPECT_TRUE(Shown(tutorial->throttlePopup));
    EXPECT_FALSE(Shown(tutorial->usePartPopup));

    rocket->throttle->throttlePercent.SetValue(1.0f);
    Settle();
    EXPECT_FALSE(Shown(tutorial->throttlePopup));
    EXPECT_TRUE(Shown(tutorial->usePartPopup));

    Engines()[0]->engineOn.SetValue(true);
    Settle();
    EXPECT_FALSE(Shown(tutorial->usePartPopup));
    EXPECT_TRUE(Shown(tutorial->ignitionPopup));

    rocket->throttle->throttleOn.SetValue(true);
    // Stops at the first step that finds the marker; a rocket that never lifts off ends the loop
    // after 600 steps and fails the next expectation.
    for (int i = 0; i < 600 && !FileLocations::HasMarker(LaunchTutorial::kDoneMarker); ++i) driver.Step();
    EXPECT_TRUE(FileLocations::HasMarker(LaunchTutorial::kDoneMarker));
    EXPECT_FALSE(Shown(tutorial->ignitionPopup));
    EXPECT_FALSE(Shown(tutorial->retryPopup));
    EXPECT_FLOAT_EQ(Engines()[0]->ISP.Value(), LaunchTutorial::kLiftoffIsp);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LaunchTutorialSceneTest, APlayerWhoDidNotStartThroughTheFirstPlayGetsOnlyTheMarker) {
    ASSERT_NO_FATAL_FAILURE(Launch(kRocket, false));
    for (const auto* popup :
         {&tutorial->throttlePopup, &tutorial->usePartPopup, &tutorial->ignitionPopup, &tutorial->retryPopup})
        EXPECT_FALSE(Shown(*popup));
    EXPECT_TRUE(FileLocations::HasMarker(LaunchTutorial::kDoneMarker));
    driver.Step();
    EXPECT_FALSE(tutorial->enabled());
}

TEST_F(LaunchTutorialSceneTest, FromTheFourthSessionNothingIsShownOrWritten) {
    // Three earlier starts and this run make the fourth session.
    ASSERT_NO_FATAL_FAILURE(Launch(kRocket, true, 3));
    for (const auto* popup :
         {&tutorial->throttlePopup, &tutorial->usePartPopup, &tutorial->ignitionPopup, &tutorial->retryPopup})
        EXPECT_FALSE(Shown(*popup));
    EXPECT_FALSE(FileLocations::HasMarker(LaunchTutorial::kDoneMarker));
    driver.Step();
    EXPECT_FALSE(tutorial->enabled());
}

TEST_F(LaunchTutorialSceneTest, ARocketThatStaysDownGetsTheRetryHintForGood) {
    ASSERT_NO_FATAL_FAILURE(Launch(kRocket));
    rocket->throttle->throttlePercent.SetValue(1.0f);
    Settle();
    // The player pulls the throttle back before the ignition: the engine runs without thrust.
    rocket->throttle->throttlePercent.SetValue(0.0f);
    Engines()[0]->engineOn.SetValue(true);
    Settle();
    rocket->throttle->throttleOn.SetValue(true);
    Settle();
    EXPECT_FALSE(Shown(tutorial->ignitionPopup));
    EXPECT_FALSE(Shown(tutorial->retryPopup)) << "not yet 5 s";
    // Half a second has passed since the ignition; 300 more frames make 330, or 5.5 s at 60 a
    // second, just past the 5 s limit.
    driver.StepFrames(5 * 60);
    EXPECT_TRUE(Shown(tutorial->retryPopup)) << "5 s after the ignition";
    driver.StepFrames(120);
    EXPECT_TRUE(Shown(tutorial->retryPopup)) << "it stays";
    EXPECT_FALSE(FileLocations::HasMarker(LaunchTutorial::kDoneMarker));
    EXPECT_TRUE(tutorial->enabled());
}

}  // namespace
}  // namespace Tavo
