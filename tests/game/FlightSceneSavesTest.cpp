// The flight scene as the scene loader loads it, over a world of its own: a launch, a flight long enough
// for one autosave, home and back again, and a revert to the launch.
#include "tests/game/FlightManagerScene.h"

#include "src/world/WorldLocation.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world_base/Planet.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

class FlightSceneSavesTest : public testing::FlightManagerScene {
protected:
    // Loads the flight scene and runs its first frame.
    void EnterFlight(bool launch) {
        Base::sceneLoader->LoadWorldScene(launch);
        const std::string world = SceneLoader::SceneName("World");
        for (int i = 0; i < 100 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
        ASSERT_TRUE(World::FlightGameManager::main) << "the scene holds the flight manager";
        manager = World::FlightGameManager::main.Get();
        controller = World::PlayerController::main.Get();
        clock = WorldTime::main.Get();
    }
    std::vector<int> Backups() {
        SavingCache::WaitForSaves();
        std::vector<int> numbers;
        const FolderPath folder = worldBase->paths->path.CloneAndExtend(SaveBackups::kFolderName);
        for (int n = 0; n <= 20; ++n)
            if (folder.CloneAndExtend("Backup_" + std::to_string(n)).FolderExists()) numbers.push_back(n);
        return numbers;
    }
    static Rocket* PlayerRocket() {
        return dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    }
};

TEST_F(FlightSceneSavesTest, LaunchFlyHomeBackAndRevert) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    cache->SaveBuildPersistent(Blueprint(Parts({"Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), true);

    // The launch puts the blueprint on the pad and makes it the player.
    ASSERT_NO_FATAL_FAILURE(EnterFlight(true));
    ASSERT_EQ(GameManager::main->rockets.size(), 1u);
    Rocket* launched = GameManager::main->rockets[0].Get();
    EXPECT_EQ(PlayerRocket(), launched);
    EXPECT_EQ(launched->partHolder->parts.size(), 2u);
    const WorldLocation& at = *launched->location;
    ASSERT_TRUE(at.planet.Value());
    EXPECT_TRUE(World::FlightGameManager::IsOnLaunchPad(at.planet.Value()->codeName, at.position.Value()));
    const double launchTime = clock->worldTime;

    // 16 s of flight: one autosave.
    for (int i = 0; i < 16 * 60; ++i) driver.Step();
    EXPECT_EQ(Backups(), std::vector<int>{1});
    launched->rocketName = "Kestrel";
    controller->cameraDistance.SetValue(77.0f);
    const double leftAt = clock->worldTime;

    // Home: the flight is saved on the way out.
    ASSERT_NO_FATAL_FAILURE(GoHomeAndReenterWorld());

    // Back in: the flight goes on where it was left.
    ASSERT_NO_FATAL_FAILURE(EnterFlight(false));
    ASSERT_EQ(GameManager::main->rockets.size(), 1u);
    Rocket* continued = GameManager::main->rockets[0].Get();
    EXPECT_EQ(continued->rocketName, "Kestrel");
    EXPECT_EQ(continued->partHolder->parts.size(), 2u);
    EXPECT_EQ(PlayerRocket(), continued);
    EXPECT_EQ(controller->cameraDistance.Value(), 77.0f);
    EXPECT_NEAR(clock->worldTime, leftAt, 0.1);

    // Another autosave, then back to the launch: the launch's state, and no backups.
    manager->SaveWorld(false, true, false);
    EXPECT_FALSE(Backups().empty());
    manager->RevertToLaunch(true);
    driver.Step();
    EXPECT_EQ(clock->worldTime, launchTime);
    ASSERT_EQ(GameManager::main->rockets.size(), 1u);
    EXPECT_EQ(GameManager::main->rockets[0]->rocketName, "") << "a fresh copy of the blueprint";
    EXPECT_EQ(PlayerRocket(), GameManager::main->rockets[0].Get());
    EXPECT_EQ(controller->cameraDistance.Value(), World::FlightGameManager::kLaunchCameraDistance);
    EXPECT_TRUE(Backups().empty());
}

}  // namespace
}  // namespace Tavo
