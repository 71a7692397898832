// A new player's first session, headless, from the build scene to lift-off: the first-build hints lead
// through the five basic parts dragged from the picker, the launch checks pass, and the first-flight
// hints lead to lift-off.
#include "src/parts/PartHolder.h"
#include "src/parts/modules/EngineModule.h"
#include "src/tutorials/LaunchTutorial.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/scene/PlayerController.h"
#include "tests/game/TutorialGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

class FirstSessionFlowSceneTest : public testing::TutorialGame {};

TEST_F(FirstSessionFlowSceneTest, TheBuildHintsThenTheFlightHintsUpToLiftOff) {
    StartSession(true, 0);
    ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
    BuildTutorial* build = FindBuildTutorial();
    ASSERT_NE(build, nullptr);
    driver.Step();
    ASSERT_TRUE(Shown(build->capsulePopup));

    // Each part onto the top of the design, in the hints' order.
    ASSERT_NO_FATAL_FAILURE(Take("Capsule_0_0"));
    DropAt(Top());
    Settle();
    EXPECT_TRUE(Shown(build->enginePopup) && Shown(build->fuelTankPopup));
    ASSERT_NO_FATAL_FAILURE(Take("Fuel Tank_0_1"));
    DropAt(Top());
    ASSERT_NO_FATAL_FAILURE(Take("Engine Hawk_0_0"));
    DropAt(Top());
    Settle();
    EXPECT_FALSE(Shown(build->enginePopup) || Shown(build->fuelTankPopup));
    ASSERT_TRUE(Shown(build->separatorPopup));
    ASSERT_NO_FATAL_FAILURE(Take("Separator_0_0"));
    DropAt(Top());
    Settle();
    ASSERT_TRUE(Shown(build->parachutePopup));
    ASSERT_NO_FATAL_FAILURE(Take("Parachute_0_0"));
    DropAt(Top());
    Settle();
    EXPECT_FALSE(Shown(build->parachutePopup));
    EXPECT_TRUE(FileLocations::HasMarker(BuildTutorial::kDoneMarker));
    ASSERT_EQ(ActiveParts().size(), 5u) << "every part on the active grid";

    // The parts were stacked as they came (capsule at the bottom); the launch takes the same five the
    // right way up.
    Design({"Engine Hawk_0_0", "Fuel Tank_0_1", "Separator_0_0", "Capsule_0_0", "Parachute_0_0"});
    manager->Launch();
    ASSERT_TRUE(LaunchAsked()) << manager->warnings();
    ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
    driver.StepFrames(3);
    ASSERT_TRUE(World::PlayerController::main);
    auto* flight = World::PlayerController::main->transform()
                       ->root()
                       ->sceneObject()
                       ->GetComponentInChildren<LaunchTutorial>(true);
    ASSERT_NE(flight, nullptr);
    Rocket* rocket = flight->CurrentRocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(Shown(flight->throttlePopup));
    rocket->throttle->throttlePercent.SetValue(1.0f);
    Settle();
    ASSERT_TRUE(Shown(flight->usePartPopup));
    for (EngineModule* engine : rocket->partHolder->GetModules<EngineModule>()) engine->ToggleEngine();
    Settle();
    ASSERT_TRUE(Shown(flight->ignitionPopup));
    rocket->throttle->throttleOn.SetValue(true);
    for (int i = 0; i < 600 && !FileLocations::HasMarker(LaunchTutorial::kDoneMarker); ++i) driver.Step();
    EXPECT_TRUE(FileLocations::HasMarker(LaunchTutorial::kDoneMarker)) << "lifted off";
    EXPECT_FALSE(Shown(flight->retryPopup));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Tavo
