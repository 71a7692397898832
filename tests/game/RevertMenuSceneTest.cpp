// The failure menu in the flight scene as the game loads it, over a world of its own: a crash hands
// control to a piece that broke off in it, the last rocket's crash opens the menu, and the menu's
// buttons follow the world's mode and its backups.
#include "tests/game/FlightManagerScene.h"

#include "src/parts/DestructionReason.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/JointGroup.h"
#include "src/world/Physics.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world_base/WorldMode.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tavo {
namespace {

class RevertMenuSceneTest : public testing::FlightManagerScene {
protected:
    // Into the world, then the flight scene as a launch of a probe on two tanks, with `backups`
    // autosaves taken one after the other, the rocket named after the backup it is in.
    void Launch(int backups) {
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        cache->SaveBuildPersistent(
            Blueprint(Parts({"Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), true);
        ASSERT_NO_FATAL_FAILURE(LoadFlightScene(true));
        manager = World::FlightGameManager::main.Get();
        controller = World::PlayerController::main.Get();
        menu = RevertMenu::main.Get();
        ASSERT_TRUE(manager && controller && menu);
        ASSERT_TRUE(menu->holder && menu->reasonText) << "the scene's menu comes from its template";
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        for (int i = 1; i <= backups; ++i) {
            Player()->rocketName = "Backup " + std::to_string(i);
            manager->SaveWorld(false, true, false);
        }
        SavingCache::WaitForSaves();
        for (int i = 0; i < 30; ++i) driver.Step();  // settled on the pad
    }

    static Rocket* Player() {
        return dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    }

    // The middle tank breaks: the lower tank stays the rocket, the probe flies on as a new one and keeps
    // the player.
    std::pair<Rocket*, Rocket*> Split() {
        Rocket* rocket = Player();
        Part* middle = rocket->partHolder->parts.at(1);
        JointGroup::DestroyPart(*middle, *rocket, DestructionReason::TerrainCollision);
        driver.Step();
        EXPECT_EQ(GameManager::main->rockets.size(), 2u);
        Rocket* probe = Player();
        EXPECT_NE(probe, rocket) << "the probe has control";
        return {rocket, probe};
    }

    bool MenuOpen() const { return menu->IsCurrent() && menu->holder->activeSelf(); }

    // Steps until the menu opens; the unscaled seconds that took, or -1 after 10 s.
    float SecondsUntilMenu() {
        const float start = engine::Time::unscaledTime();
        for (int i = 0; i < 600; ++i) {
            if (MenuOpen()) return engine::Time::unscaledTime() - start;
            driver.Step();
        }
        return -1.0f;
    }

    std::vector<bool> Enabled() const {
        std::vector<bool> enabled;
        for (const engine::Ref<Button>& button :
             {menu->revertToLaunch, menu->revertToBuild, menu->revertTo_30_Sec, menu->revertTo_3_Min,
              menu->revertToSave})
            enabled.push_back(button->isEnabled);
        return enabled;
    }
    static float LabelAlpha(const Button& button) {
        return button.sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->color().a;
    }

    std::filesystem::path BackupFolder() const {
        return std::filesystem::path(
            worldBase->paths->path.CloneAndExtend(SaveBackups::kFolderName).ToString());
    }
    std::vector<std::string> BackupsOnDisk() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(BackupFolder()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    World::FlightGameManager* manager = nullptr;
    World::PlayerController* controller = nullptr;
    RevertMenu* menu = nullptr;
};

TEST_F(RevertMenuSceneTest, ACrashHandsControlToAPieceThenTheLastLossOpensTheMenuAndRevertsThirtySeconds) {
    ASSERT_NO_FATAL_FAILURE(Launch(3));
    EXPECT_FALSE(menu->holder->activeSelf());
    auto [tank, probe] = Split();
    ASSERT_TRUE(tank && probe);

    // The probe is lost in the same crash: the tank that broke off takes over at once, and the camera
    // stays on the crash point.
    controller->TrackPlayer();
    const Double2 crashView = WorldView::main->ViewLocation().position;
    RocketManager::DestroyRocket(*probe, DestructionReason::TerrainCollision);
    EXPECT_EQ(Player(), tank);
    EXPECT_NEAR((WorldView::main->ViewLocation().position - crashView).magnitude(), 0.0, 0.05);
    EXPECT_EQ(controller->switchOffsetSmoothTime, RevertMenu::kTakeOverSmoothTime);
    EXPECT_FALSE(menu->FailurePending());
    for (int i = 0; i < 240; ++i) driver.Step();
    EXPECT_FALSE(MenuOpen());

    // The tank is lost too: nobody is left, and after 3 s the menu names the cause.
    RocketManager::DestroyRocket(*tank, DestructionReason::TerrainCollision);
    EXPECT_FALSE(MenuOpen());
    EXPECT_NEAR(SecondsUntilMenu(), RevertMenu::kFailureDelay, 2 * kFrameSeconds);
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(menu->reasonText->Text(), "FAILURE CAUSE:\nCrashed into the surface of the Earth");
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true}))
        << "3 backups: 30 s but not 3 min";

    // 30 s back: the backup two autosaves ago is the scene again, and the menu goes.
    menu->revertTo_30_Sec->onClick.Invoke(InputEndData{});
    EXPECT_EQ(RocketNames(), std::vector<std::string>{"Backup 1"});
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(menu->holder->activeSelf());
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    EXPECT_EQ(MsgDrawer::main->text->Text(), "Loading...");
    EXPECT_EQ(BackupsOnDisk(), (std::vector<std::string>{"Backup_1", std::string(SaveBackups::kPointerFile)}))
        << "the newer backups go";
}

TEST_F(RevertMenuSceneTest, APieceSplitOffSixSecondsBeforeDoesNotTakeOver) {
    ASSERT_NO_FATAL_FAILURE(Launch(0));
    auto [tank, probe] = Split();
    ASSERT_TRUE(tank && probe);
    for (int i = 0; i < 6 * 60 + 10; ++i) driver.Step();  // the split is 6 s old

    RocketManager::DestroyRocket(*probe, DestructionReason::RocketCollision);
    driver.Step();
    EXPECT_EQ(Player(), nullptr) << "the tank is not a recent piece";
    EXPECT_NEAR(SecondsUntilMenu(), RevertMenu::kFailureDelay, 2 * kFrameSeconds);
    EXPECT_EQ(menu->reasonText->Text(), "FAILURE CAUSE:\nCrashed into another rocket");
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, true})) << "no backups yet";
}

TEST_F(RevertMenuSceneTest, AnUnloadedPieceDoesNotTakeOver) {
    ASSERT_NO_FATAL_FAILURE(Launch(0));
    auto [tank, probe] = Split();
    ASSERT_TRUE(tank && probe);
    // The tank is moved far out of loading distance at once.
    const Location at = tank->location->Value();
    tank->physics->SetLocationAndState(Location(at.planet, at.position + Double2(0, 200000), at.velocity),
                                       false);
    for (int i = 0; i < 10 && World::PlayerController::IsLoaded(*tank); ++i) driver.Step();
    ASSERT_FALSE(World::PlayerController::IsLoaded(*tank));

    RocketManager::DestroyRocket(*probe, DestructionReason::Overheat);
    driver.Step();
    EXPECT_EQ(Player(), nullptr);
    EXPECT_NEAR(SecondsUntilMenu(), RevertMenu::kFailureDelay, 2 * kFrameSeconds);
    EXPECT_EQ(menu->reasonText->Text(), "FAILURE CAUSE:\nBurned up on reentry");
}

TEST_F(RevertMenuSceneTest, TheButtonsFollowTheWorldsModeAndItsBackups) {
    ASSERT_NO_FATAL_FAILURE(Launch(1));
    controller->player.SetValue(nullptr);  // the rocket stays in the scene, and so in every backup
    struct Case {
        const char* name;
        bool quicksaves;
        int moreBackups;
        std::vector<bool> enabled;  // launch, build, 30 s, 3 min, quicksave
    };
    const Case cases[] = {
        {"one backup", true, 0, {true, true, false, false, true}},
        {"three", true, 2, {true, true, true, false, true}},
        {"thirteen", true, 10, {true, true, true, true, true}},
        {"quicksaves forbidden", false, 0, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        worldBase->settings->mode.allowQuicksaves = c.quicksaves;
        for (int i = 0; i < c.moreBackups; ++i) manager->SaveWorld(false, true, false);
        menu->ShowFailure();
        ASSERT_TRUE(MenuOpen()) << c.name;
        EXPECT_EQ(Enabled(), c.enabled) << c.name;
        for (const engine::Ref<Button>& button :
             {menu->revertToLaunch, menu->revertTo_30_Sec, menu->revertTo_3_Min})
            EXPECT_FLOAT_EQ(LabelAlpha(*button), button->isEnabled ? 1.0f : Button::kDisabledAlpha) << c.name;
    }
}

TEST_F(RevertMenuSceneTest, AnUnreadableBackupKeepsTheMenuAndEveryBackup) {
    ASSERT_NO_FATAL_FAILURE(Launch(3));
    controller->player.SetValue(nullptr);
    menu->ShowFailure();
    ASSERT_TRUE(MenuOpen());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BackupFolder() / "Backup_1"))
        if (entry.is_regular_file()) std::ofstream(entry.path()) << "{ not a save";
    const std::vector<std::string> before = BackupsOnDisk();

    menu->Revert_30_Sec();
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(BackupsOnDisk(), before);
    EXPECT_EQ(SaveBackups::GetPointer(worldBase->paths->path.CloneAndExtend(SaveBackups::kFolderName)), 3);
    EXPECT_EQ(RocketNames(), std::vector<std::string>{"Backup 3"}) << "the scene is untouched";
}

}  // namespace
}  // namespace Tavo
