// The failure menu on its own: which branches tie a lost rocket to its pieces, how long the menu waits
// under warp and pause, and what its reason text says.
#include "src/career/RevertMenu.h"

#include "tests/ui/menus/MenuTestScene.h"
#include "tests/world/RocketRig.h"
#include "tests/world/TestWorld.h"

#include "src/parts/DestructionReason.h"
#include "src/stats/BranchManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

TEST(RevertMenuLineage, FollowsParentsOnlyFromBranchesBegunLessThanFiveSecondsAgo) {
    BranchManager history;
    const auto branch = [&](int id, int parentA, double startTime) {
        Branch& made = history.branches[id];
        made.parentA = parentA;
        made.startTime = startTime;
    };
    branch(0, -1, 0.0);  // the launch
    branch(1, 0, 98.0);  // the two pieces of a split at 98 s
    branch(2, 0, 98.0);
    branch(3, 1, 99.0);  // a piece of piece 1, split again at 99 s
    branch(5, 6, 99.0);  // a save whose parents loop
    branch(6, 5, 99.0);
    branch(7, 42, 99.0);  // a parent the history lacks

    struct Case {
        const char* name;
        int start;
        double now;
        std::set<int> lineage;
    };
    const Case cases[] = {
        {"2 s after the split: back to the split's parent", 1, 100.0, {1, 0}},
        {"the other piece meets the same parent", 2, 100.0, {2, 0}},
        {"two recent splits in a row", 3, 100.0, {3, 1, 0}},
        {"6 s after the split: the piece's own branch only", 1, 104.0, {1}},
        {"just before 5 s: still recent", 1, 102.999, {1, 0}},
        {"at 5 s: no longer", 1, 103.0, {1}},
        {"a loop ends where it began", 5, 100.0, {5, 6}},
        {"a missing parent ends the walk", 7, 100.0, {7}},
        {"no branch at all", -1, 100.0, {}},
        {"a branch the history lacks", 42, 100.0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RevertMenu::RecentLineage(history, c.start, c.now), c.lineage) << c.name;
}

// The menu as its template lays it out (holder, reason text and five labelled buttons), over a screen
// stack, the Earth and Moon with a world view and a player controller, and a rocket lost as the player.
class RevertMenuTest : public testing::MenuTestScene, public testing::TestWorld {
protected:
    static constexpr float kFrame = 0.02f;  // s, the driver's unscaled frame

    void SetUp() override {
        engine::Display::SetSize(540, 960);
        BuildScreens(driver);
        engine::Time::SetTimeScale(1.0f);  // the root screen pauses; the flight runs
        BuildScene();
        engine::SceneObject* root = testing::MakeUI("Revert Menu", nullptr);
        root->SetActive(false);
        menu = root->AddComponent<RevertMenu>();
        menu->holder = testing::MakeUI("Holder", root);
        engine::SceneObject* reason = testing::MakeUI("Reason", menu->holder.Get());
        reason->AddComponent<engine::TextLabel>();
        menu->reasonText = reason->AddComponent<TextAdapter>();
        for (engine::Ref<Button>* button :
             {&menu->revertToLaunch, &menu->revertToBuild, &menu->revertTo_30_Sec, &menu->revertTo_3_Min,
              &menu->revertToSave}) {
            engine::SceneObject* o = testing::MakeUI("Button", menu->holder.Get());
            *button = o->AddComponent<Button>();
            testing::MakeUI("Label", o)->AddComponent<engine::TextLabel>();
        }
        root->SetActive(true);
        rig = testing::RocketRig::Make();
        controller->player.SetValue(rig.rocket);
        driver.Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Display::Reset();
        MenuTestScene::TearDown();
    }

    bool Open() const { return menu->IsCurrent() && menu->holder->activeSelf(); }

    // The player's rocket is lost: the menu is told, then the rocket is gone.
    void LoseRocket(DestructionReason reason) {
        menu->OnPlayerDestroyed(*rig.rocket, reason);
        controller->player.SetValue(nullptr);
    }

    // Unscaled seconds from now until the menu opens, with the time scale set at given unscaled times;
    // negative when it has not opened after 10 s.
    float SecondsUntilOpen(const std::vector<std::pair<float, float>>& scales) {
        for (int frame = 0; frame < 500; ++frame) {
            const float t = static_cast<float>(frame) * kFrame;
            for (const auto& [at, scale] : scales)
                if (std::abs(t - at) < kFrame / 2) engine::Time::SetTimeScale(scale);
            if (Open()) return t;
            driver.Step();
        }
        return -1.0f;
    }

    engine::HeadlessDriver driver{kFrame};
    RevertMenu* menu = nullptr;
    testing::RocketRig rig;
};

TEST_F(RevertMenuTest, StartsClosedAndAnIntentionalLossNeverOpensIt) {
    EXPECT_FALSE(menu->holder->activeSelf());
    EXPECT_EQ(RevertMenu::main.Get(), menu);
    menu->reasonText->SetText("before");
    menu->reason = DestructionReason::Overheat;
    LoseRocket(DestructionReason::Intentional);
    EXPECT_FALSE(menu->FailurePending());
    for (int i = 0; i < 300; ++i) driver.Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(menu->reason, DestructionReason::Overheat) << "not even remembered";
    EXPECT_EQ(menu->reasonText->Text(), "before");
}

TEST_F(RevertMenuTest, WaitsThreeSecondsOfRealTimeWhileTheGameRuns) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> scales;  // (unscaled time, time scale)
        float expected;                               // unscaled s until the menu opens
    };
    const Case cases[] = {
        {"normal speed", {{0.0f, 1.0f}}, 3.0f},
        {"time scale 2", {{0.0f, 2.0f}}, 3.0f},
        {"warp 4 dropped to 1 after 1 s", {{0.0f, 4.0f}, {1.0f, 1.0f}}, 3.0f},
        {"paused for the first second", {{0.0f, 0.0f}, {1.0f, 1.0f}}, 4.0f},
    };
    for (const Case& c : cases) {
        menu->Close();
        controller->player.SetValue(rig.rocket);
        driver.Step();
        LoseRocket(DestructionReason::RocketCollision);
        EXPECT_NEAR(SecondsUntilOpen(c.scales), c.expected, 1.5f * kFrame) << c.name;
        EXPECT_FALSE(menu->FailurePending()) << c.name;
    }
}

TEST_F(RevertMenuTest, AVehicleTakenOverMeanwhileKeepsTheMenuClosed) {
    LoseRocket(DestructionReason::TerrainCollision);
    for (int i = 0; i < 50; ++i) driver.Step();
    const AddedPlayer other = AddPlayer("Other", system()["Earth"], {0, 400000});
    controller->player.SetValue(other.player);
    for (int i = 0; i < 200; ++i) driver.Step();
    EXPECT_FALSE(menu->FailurePending()) << "the wait ran out";
    EXPECT_FALSE(Open());
}

TEST_F(RevertMenuTest, NamesTheCauseWithThePlanetTheViewIsOn) {
    struct Case {
        const char* name;
        DestructionReason reason;
        const char* viewPlanet;
        std::string expected;
    };
    const Case cases[] = {
        {"terrain on the Moon", DestructionReason::TerrainCollision, "Moon",
         "FAILURE CAUSE:\nCrashed into the surface of the Moon"},
        {"another rocket", DestructionReason::RocketCollision, "Earth",
         "FAILURE CAUSE:\nCrashed into another rocket"},
        {"heat", DestructionReason::Overheat, "Earth", "FAILURE CAUSE:\nBurned up on reentry"},
        {"any other reason", DestructionReason::Intentional, "Earth", "before"},
    };
    for (const Case& c : cases) {
        view->SetViewLocation(Location(&system()[c.viewPlanet], {0, 200000}, {}));
        menu->reasonText->SetText("before");
        controller->player.SetValue(nullptr);
        menu->reason = c.reason;
        menu->ShowFailure();
        EXPECT_TRUE(Open()) << c.name;
        EXPECT_EQ(menu->reasonText->Text(), c.expected) << c.name;
        menu->Close();
        EXPECT_FALSE(menu->holder->activeSelf()) << c.name;
    }
}

}  // namespace
}  // namespace Tavo
