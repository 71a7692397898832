// A new player's first session, headless: the first-build hints lead through the five basic parts dragged
// from the picker, the launch checks pass, the first-flight hints lead to lift-off; a crash in which a
// piece breaks off hands control to that piece, the crash of the last piece opens the failure menu after
// 3 s, and its 30 s revert brings back the autosave from two saves before.
#include "src/career/RevertMenu.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/PartHolder.h"
#include "src/ui/widgets/Button.h"
#include "src/world/JointGroup.h"
#include "src/world/RocketManager.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/FlightGameManager.h"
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

class FirstSessionFlowSceneTest : public testing::TutorialGame {
protected:
    static Rocket* Player() {
        return dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    }
    static std::vector<std::string> RocketNames() {
        std::vector<std::string> names;
        for (const engine::Ref<Rocket>& rocket : GameManager::main->rockets)
            if (rocket) names.push_back(rocket->rocketName);
        return names;
    }
};

TEST_F(FirstSessionFlowSceneTest, FromTheFirstPartToTheRevertAfterACrash) {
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

    // Three autosaves on the way up, the rocket named after the one it is in.
    World::FlightGameManager* game = World::FlightGameManager::main.Get();
    ASSERT_NE(game, nullptr);
    for (int i = 1; i <= 3; ++i) {
        rocket->rocketName = "Backup " + std::to_string(i);
        game->SaveWorld(false, true, false);
    }
    SavingCache::WaitForSaves();

    // The separator breaks: the capsule flies on with the player, the engine and tank fall away; the
    // capsule is lost at once and the lower piece, split off in the same crash, takes over.
    Part* separator = rocket->partHolder->parts.at(2);
    ASSERT_EQ(separator->sceneObject()->name(), "Separator");
    JointGroup::DestroyPart(*separator, *rocket, DestructionReason::TerrainCollision);
    driver.Step();
    ASSERT_EQ(GameManager::main->rockets.size(), 2u);
    Rocket* capsule = Player();
    ASSERT_NE(capsule, nullptr);
    Rocket* lower = nullptr;
    for (const engine::Ref<Rocket>& other : GameManager::main->rockets)
        if (other && other.Get() != capsule) lower = other.Get();
    ASSERT_NE(lower, nullptr);
    RocketManager::DestroyRocket(*capsule, DestructionReason::TerrainCollision);
    EXPECT_EQ(Player(), lower) << "the piece that broke off takes over";
    RevertMenu* menu = RevertMenu::main.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->FailurePending());

    // The last piece is lost: after 3 s the menu, whose 30 s revert loads the first autosave.
    RocketManager::DestroyRocket(*lower, DestructionReason::TerrainCollision);
    const float lostAt = engine::Time::unscaledTime();
    for (int i = 0; i < 600 && !menu->holder->activeSelf(); ++i) driver.Step();
    ASSERT_TRUE(menu->holder->activeSelf());
    EXPECT_NEAR(engine::Time::unscaledTime() - lostAt, RevertMenu::kFailureDelay, 2 * kFrameSeconds);
    ASSERT_TRUE(menu->revertTo_30_Sec->isEnabled);
    menu->revertTo_30_Sec->onClick.Invoke(InputEndData{});
    EXPECT_EQ(RocketNames(), std::vector<std::string>{"Backup 1"});
    EXPECT_FALSE(menu->holder->activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Tavo
