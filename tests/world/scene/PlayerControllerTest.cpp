#include "src/world/scene/PlayerController.h"

#include "src/app/services/CameraManager.h"
#include "src/foundation/logging/StringLog.h"
#include "src/translations/TranslationState.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/Time.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::PlayerController;

class PlayerControllerTest : public testing::WorldScene {
protected:
    void SetUp() override {
        BuildScene();
        driver.Step();
    }

    // Distance of the view from where the player plus the offsets put it.
    double ViewMiss(const Player& player, engine::Vector2 offset) const {
        return (view->ViewLocation().position - (player.location->position.Value() + offset)).magnitude();
    }
};

struct DistanceCase {
    const char* name;
    float proposed;
    float expected;
};

TEST_F(PlayerControllerTest, DistanceIsClampedAndANonFiniteOneIsIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const DistanceCase cases[] = {
        {"in range", 300.0f, 300.0f},
        {"zoomed in too far", 5.0f, 12.0f},
        {"zoomed out too far", 1e11f, 2.5e10f},
        {"NaN", nan, 300.0f},
        {"infinite", inf, 300.0f},
        {"minus infinite", -inf, 300.0f},
    };
    for (const DistanceCase& c : cases) {
        controller->cameraDistance.SetValue(300.0f);
        controller->cameraDistance.SetValue(c.proposed);
        EXPECT_EQ(controller->cameraDistance.Value(), c.expected) << c.name;
        EXPECT_EQ(view->viewDistance.Value(), c.expected) << c.name << ": the view follows";
    }
}

struct ShakeCase {
    float at;  // s after the start
    float expected;
};

TEST(PlayerControllerShake, AShakeFadesFromFullStrengthToNothingOverItsDuration) {
    const PlayerController::ShakeEffect shake{1.0f, 2.0f, 10.0f};
    const ShakeCase cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f / 5.5f - 0.05f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    for (const ShakeCase& c : cases)
        EXPECT_NEAR(PlayerController::ShakeStrength(shake, 10.0f + c.at), c.expected, 1e-6f) << c.at;
    EXPECT_NEAR(PlayerController::ShakeStrength(shake, 11.0f), 0.132f, 1e-3f);
    EXPECT_EQ(PlayerController::ShakeStrength({0.5f, 0.0f, 10.0f}, 20.0f), 0.5f) << "no duration: full";
}

struct SwitchCase {
    const char* name;
    std::vector<float> screenX;
    int current;
    int offset;
    float cameraX;
    int expected;
};

TEST(PlayerControllerSwitch, PicksByScreenOrderWrappingAndKeepsListOrderOnTies) {
    const SwitchCase cases[] = {
        {"next after the rightmost wraps to the leftmost", {300, 100, 500}, 2, 1, 0, 1},
        {"previous of the leftmost wraps to the rightmost", {300, 100, 500}, 1, -1, 0, 2},
        {"next in screen order", {300, 100, 500}, 1, 1, 0, 0},
        {"two at one x: list order", {200, 200, 200}, 0, 1, 0, 1},
        {"two at one x: list order, then wrap", {200, 200, 200}, 2, 1, 0, 0},
        {"no player: nearest on the requested side", {100, 450, 700}, -1, 1, 400, 1},
        {"no player: nearest on the left", {100, 350, 700}, -1, -1, 400, 1},
        {"no player: the other side when none there", {100, 150}, -1, 1, 400, 1},
        {"no candidates", {}, -1, 1, 0, -1},
    };
    for (const SwitchCase& c : cases)
        EXPECT_EQ(PlayerController::SwitchIndex(c.screenX, c.current, c.offset, c.cameraX), c.expected)
            << c.name;
}

struct FalloffCase {
    const char* name;
    double distance;  // m from the world camera
    float range;
    float expected;
};

TEST_F(PlayerControllerTest, AShakeWeakensWithTheSquareOfItsDistanceFromTheCamera) {
    world->position.SetValue({3.0f, 4.0f});
    const Double2 camera = WorldView::ToGlobalPosition({3.0f, 4.0f});
    const FalloffCase cases[] = {{"at the camera", 0.0, 100.0f, 2.0f},
                                 {"half its range", 50.0, 100.0f, 0.5f},
                                 {"at its range", 100.0, 100.0f, 0.0f},
                                 {"beyond", 400.0, 100.0f, 0.0f},
                                 {"no range: felt everywhere", 1e6, 0.0f, 2.0f}};
    for (const FalloffCase& c : cases) {
        controller->ClearShakeEffects();
        controller->CreateShakeEffect(2.0f, 1.5f, c.range, camera + Double2(0.0, c.distance));
        ASSERT_EQ(controller->shakeEffects.size(), 1u) << c.name;
        EXPECT_NEAR(controller->shakeEffects[0].strength, c.expected, 1e-5f) << c.name;
        EXPECT_EQ(controller->shakeEffects[0].duration, 1.5f) << c.name;
        EXPECT_EQ(controller->shakeEffects[0].startTime, engine::Time::time()) << c.name;
    }
}

TEST_F(PlayerControllerTest, ControlFollowsThePlayerAndIsMissingWithoutOne) {
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    const testing::TestWorld::AddedPlayer b = AddPlayer("B", system()["Earth"], {100.0, 7e6});
    a.player->hasControl.SetValue(true);
    controller->player.SetValue(a.player);
    EXPECT_TRUE(controller->hasControl.Value());
    EXPECT_TRUE(a.player->isPlayer.Value());
    a.player->hasControl.SetValue(false);
    EXPECT_FALSE(controller->hasControl.Value()) << "follows the player";

    StringLog log;
    EXPECT_FALSE(controller->HasControl(log));
    EXPECT_EQ(log.Text(), std::string(TranslationState::current().No_Control_Msg().ToText()) + "\n");

    controller->player.SetValue(b.player);
    EXPECT_FALSE(a.player->isPlayer.Value());
    EXPECT_TRUE(b.player->isPlayer.Value());
    a.player->hasControl.SetValue(true);
    EXPECT_FALSE(controller->hasControl.Value()) << "no longer listens to the old player";
    b.player->hasControl.SetValue(true);
    StringLog quiet;
    EXPECT_TRUE(controller->HasControl(quiet));
    EXPECT_TRUE(quiet.Text().empty());

    controller->player.SetValue(nullptr);
    EXPECT_FALSE(controller->hasControl.Value());
}

TEST_F(PlayerControllerTest, TheViewFollowsThePlayerWithTheOffsetsAndAnOffsetGlidesBack) {
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    controller->player.SetValue(a.player);
    EXPECT_LT(ViewMiss(*a.player, {}), 1e-6);

    controller->cameraOffset.SetValue({2.0f, 0.0f});
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 1e-6) << "re-tracked at once";
    a.player->location->position.SetValue({0.0, 7e6 + 50.0});
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 1e-6) << "follows the player's moves";

    controller->SetOffset({0.0f, 10.0f}, 0.25f);
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 10.0f}), 1e-6) << "jumps by the offset";
    for (int i = 0; i < 100; ++i) driver.Step();
    EXPECT_LT(controller->switchOffset.Magnitude(), 0.01f) << "and glides back";
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 0.01);

    controller->player.SetValue(nullptr);
    EXPECT_EQ(controller->cameraOffset.Value(), engine::Vector2()) << "a change of player drops the drag";
}

TEST_F(PlayerControllerTest, AShakeMovesTheViewWithinItsStrengthUntilItEnds) {
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    controller->player.SetValue(a.player);
    controller->CreateShakeEffect(3.0f, 0.5f, 0.0f, {});
    double largest = 0.0;
    for (int i = 0; i < 10; ++i) {
        driver.Step();
        const double miss = ViewMiss(*a.player, {});
        EXPECT_LE(miss, 3.0 + 1e-6);
        largest = std::max(largest, miss);
    }
    EXPECT_GT(largest, 0.0) << "shaken";
    for (int i = 0; i < 30; ++i) driver.Step();
    EXPECT_TRUE(controller->shakeEffects.empty()) << "ended shakes are dropped";
    EXPECT_LT(ViewMiss(*a.player, {}), 1e-6);
}

}  // namespace
}  // namespace Tavo
