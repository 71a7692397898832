/*
 * Checks how the player controller places the view: the clamped camera distance, following a
 * player with its offsets, the shakes, and the choice of the next rocket. The formulas for shake
 * strength, air, thrust and switching are static and are tested with plain numbers, while the rest
 * runs in a built scene with stepped frames. Most scene tests set the controller's player and then
 * measure how far the view is from the player's position plus the expected offset. Static
 * instances that a test installs are reset at its end, since the next test shares them.
 */
#include "src/world/scene/PlayerController.h"

#include "src/app/VideoSettings.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "tests/parts/modules/PropulsionParts.h"
#include "tests/world/RocketRig.h"
#include "src/foundation/logging/StringLog.h"
#include "src/translations/TranslationState.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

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
        // Measured in double precision, because positions of about 7e6 m would lose the small
        // differences checked here if they were floats.
        return (view->ViewLocation().position - (player.location->position.Value() + offset)).magnitude();
    }
};

struct DistanceCase {
    const char* name;
    float proposed;
    float expected;
};

// Finite values are clamped to between 12 and 2.5e10. An infinite one is not clamped to a limit
// but dropped like NaN, so the former 300 stays.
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
        // Gives each case a known former value, which is what an ignored proposal must leave
        // behind.
        controller->cameraDistance.SetValue(300.0f);
        controller->cameraDistance.SetValue(c.proposed);
        // An accepted NaN would fail here, since NaN equals nothing.
        EXPECT_EQ(controller->cameraDistance.Value(), c.expected) << c.name;
        EXPECT_EQ(view->viewDistance.Value(), c.expected) << c.name << ": the view follows";
    }
}

struct ShakeCase {
    float at;  // s after the start
    float expected;
};

TEST(PlayerControllerShake, AShakeFadesFromFullStrengthToNothingOverItsDuration) {
    // Strength 1 for 2 s, starting at time 10. The expected values fit 1 / (1 + 9t) - 0.1t, where
    // t is the share of the duration that has passed: 1 at t = 0, 1 / 5.5 - 0.05 = 0.132 at t =
    // 0.5, and 0.1 - 0.1 = 0 at t = 1. After that it stays at 0.
    const PlayerController::ShakeEffect shake{1.0f, 2.0f, 10.0f};
    const ShakeCase cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f / 5.5f - 0.05f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    for (const ShakeCase& c : cases)
        EXPECT_NEAR(PlayerController::ShakeStrength(shake, 10.0f + c.at), c.expected, 1e-6f) << c.at;
    EXPECT_NEAR(PlayerController::ShakeStrength(shake, 11.0f), 0.132f, 1e-3f);
    // With no duration there is no share to work out, so the strength stays full even 10 s after
    // the start.
    EXPECT_EQ(PlayerController::ShakeStrength({0.5f, 0.0f, 10.0f}, 20.0f), 0.5f) << "no duration: full";
}

// A current index of -1 means that there is no player, and only then does cameraX matter. An
// expected -1 means that there is nothing to switch to.
struct SwitchCase {
    const char* name;
    std::vector<float> screenX;
    int current;
    int offset;
    float cameraX;
    int expected;
};

TEST(PlayerControllerSwitch, PicksByScreenOrderWrappingAndKeepsListOrderOnTies) {
    // For x values of 300, 100 and 500 the screen order is index 1, 0, 2, so the next after index
    // 2 wraps to 1 and the one before index 1 wraps to 2. Without a player and with the camera at
    // 400, the next is 450 and the previous is 350. With only 100 and 150 there is nothing on the
    // right, so the nearer one on the left, 150, is taken.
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

// The strength is scaled by (1 - distance / range) squared: 2 * (1 - 50 / 100)^2 = 0.5. Beyond the
// range the factor must stop at zero before squaring, or 400 m would give 2 * 9 = 18. A range of
// zero skips the falloff.
TEST_F(PlayerControllerTest, AShakeWeakensWithTheSquareOfItsDistanceFromTheCamera) {
    // Moves the camera away from the origin, so that a distance measured from the origin would
    // give wrong strengths.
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
        // An effect is stored even when its strength comes out as zero.
        ASSERT_EQ(controller->shakeEffects.size(), 1u) << c.name;
        EXPECT_NEAR(controller->shakeEffects[0].strength, c.expected, 1e-5f) << c.name;
        EXPECT_EQ(controller->shakeEffects[0].duration, 1.5f) << c.name;
        EXPECT_EQ(controller->shakeEffects[0].startTime, engine::Time::time()) << c.name;
    }
}

TEST_F(PlayerControllerTest, ControlFollowsThePlayerAndIsMissingWithoutOne) {
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    const testing::TestWorld::AddedPlayer b = AddPlayer("B", system()["Earth"], {100.0, 7e6});
    // Set before A becomes the player, so the controller has to read the current value on the
    // change and not just wait for the next one.
    a.player->hasControl.SetValue(true);
    controller->player.SetValue(a.player);
    EXPECT_TRUE(controller->hasControl.Value());
    EXPECT_TRUE(a.player->isPlayer.Value());
    a.player->hasControl.SetValue(false);
    EXPECT_FALSE(controller->hasControl.Value()) << "follows the player";

    StringLog log;
    EXPECT_FALSE(controller->HasControl(log));
    // A refused request writes the message and a line break to the log; a granted one, further
    // down, writes nothing.
    EXPECT_EQ(log.Text(), std::string(TranslationState::current().No_Control_Msg().ToText()) + "\n");

    controller->player.SetValue(b.player);
    EXPECT_FALSE(a.player->isPlayer.Value());
    EXPECT_TRUE(b.player->isPlayer.Value());
    // B has no control yet, so a true value here could only come from a subscription left on A.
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

    // No frame is stepped between this change and the check, so the view has to react to the
    // change itself.
    controller->cameraOffset.SetValue({2.0f, 0.0f});
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 1e-6) << "re-tracked at once";
    a.player->location->position.SetValue({0.0, 7e6 + 50.0});
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 1e-6) << "follows the player's moves";

    // This offset is added to the camera offset: (2, 0) + (0, 10) = (2, 10). Only the added part
    // fades, and the dragged (2, 0) remains.
    controller->SetOffset({0.0f, 10.0f}, 0.25f);
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 10.0f}), 1e-6) << "jumps by the offset";
    for (int i = 0; i < 100; ++i) driver.Step();
    EXPECT_LT(controller->switchOffset.Magnitude(), 0.01f) << "and glides back";
    EXPECT_LT(ViewMiss(*a.player, {2.0f, 0.0f}), 0.01);

    // The drag offset of (2, 0) is still set here, so the zero below shows that it was cleared.
    controller->player.SetValue(nullptr);
    EXPECT_EQ(controller->cameraOffset.Value(), engine::Vector2()) << "a change of player drops the drag";
}

TEST_F(PlayerControllerTest, AShakeMovesTheViewWithinItsStrengthUntilItEnds) {
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    controller->player.SetValue(a.player);
    // A range of zero keeps the full strength of 3 wherever the shake is placed.
    controller->CreateShakeEffect(3.0f, 0.5f, 0.0f, {});
    double largest = 0.0;
    for (int i = 0; i < 10; ++i) {
        driver.Step();
        const double miss = ViewMiss(*a.player, {});
        EXPECT_LE(miss, 3.0 + 1e-6);
        // The largest of several frames is kept, because a single frame may happen to move the
        // view very little.
        largest = std::max(largest, miss);
    }
    EXPECT_GT(largest, 0.0) << "shaken";
    // Runs on past the 0.5 s duration, after which the view must be back exactly on the player.
    for (int i = 0; i < 30; ++i) driver.Step();
    EXPECT_TRUE(controller->shakeEffects.empty()) << "ended shakes are dropped";
    EXPECT_LT(ViewMiss(*a.player, {}), 1e-6);
}

// Counts the warp checks a change of player asks for.
class CountingClock final : public WorldTime {
public:
    int checks = 0;
    void CheckStopTimewarp_ForChangedPlayer() override { ++checks; }
};

TEST_F(PlayerControllerTest, ANewPlayerHasTheClockCheckItsWarp) {
    auto* clock = engine::SceneObject::Create("Clock")->AddComponent<CountingClock>();
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 7e6});
    controller->player.SetValue(a.player);
    EXPECT_EQ(clock->checks, 1);
    controller->player.SetValue(nullptr);
    EXPECT_EQ(clock->checks, 1) << "nobody to check";
    // The static pointer would otherwise still lead to this clock in later tests.
    WorldTime::main = nullptr;
}

struct AirCase {
    const char* name;
    World::Drag::Aero::AeroState air;
    float expected;
};

TEST(PlayerControllerShake, TheAirShakesWithPressureShockAndHeat) {
    // The values are pressure, shock and temperature, and their shares simply add up: 0.03 + 0.01
    // + 0.1 = 0.14.
    const AirCase cases[] = {
        {"still air", {0.0f, 0.0f, 0.0f}, 0.0f},
        {"pressure", {100.0f, 0.0f, 0.0f}, 0.03f},
        {"shock", {0.0f, 0.5f, 0.0f}, 0.01f},
        {"heat: half at 3000 degrees", {0.0f, 0.0f, 3000.0f}, 0.1f},
        {"all together", {100.0f, 0.5f, 3000.0f}, 0.14f},
    };
    for (const AirCase& c : cases)
        EXPECT_NEAR(PlayerController::AtmosphereShake(c.air), c.expected, 1e-6f) << c.name;
}

class RocketShakeTest : public PlayerControllerTest {
protected:
    static EngineModule* AddEngine(Part& part, const std::string& thrust) {
        return testing::PropulsionParts::AddEngine(part, thrust);
    }
    static BoosterModule* AddBooster(Part& part, const std::string& thrust) {
        return testing::PropulsionParts::AddBooster(part, "0", thrust);
    }
    // Returns the effect and not the module, because setting the effect's target time is how the
    // test makes the thruster fire.
    static MoveModule* AddThruster(Part& part) {
        auto* rcs = part.sceneObject()->AddComponent<RcsModule>();
        auto* effect = engine::SceneObject::Create("Effect", part.transform())->AddComponent<MoveModule>();
        rcs->thrusters.push_back({{0.0f, 1.0f}, effect});
        return effect;
    }
    static Part* MakePart(const std::string& name) { return testing::StandInRockets::MakePart(name); }
};

TEST_F(RocketShakeTest, ARocketShakesWithItsThrustAndItsFiringThrusters) {
    testing::RocketRig rig = testing::RocketRig::Make();
    Part* a = MakePart("A");
    Part* b = MakePart("B");
    Part* c = MakePart("C");
    Part* d = MakePart("D");
    EngineModule* big = AddEngine(*a, "100");
    EngineModule* idle = AddEngine(*b, "40");
    BoosterModule* booster = AddBooster(*c, "20");
    MoveModule* thruster = AddThruster(*d);
    // The parts have to be joined to the rocket first, as the shake is worked out from the rocket
    // alone.
    rig.SetChain({a, b, c, d});
    driver.Step();
    EXPECT_EQ(PlayerController::RocketShake(*rig.rocket), 0.0f) << "nothing firing";

    // 100 * 0.5 from the big engine and 40 * 0 from the idle one give 50, so the shake is 0.00015
    // * 50 = 0.0075.
    big->throttle_Out.SetValue(0.5f);
    idle->throttle_Out.SetValue(0.0f);
    EXPECT_FLOAT_EQ(PlayerController::RocketShake(*rig.rocket), 0.00015f * 50.0f) << "thrust times throttle";
    // Being enabled is what counts as burning for a booster; its full 20 is added, which makes 70.
    booster->SetEnabled(true);
    EXPECT_FLOAT_EQ(PlayerController::RocketShake(*rig.rocket), 0.00015f * 70.0f) << "a burning booster";
    // A firing thruster adds a fixed 0.003 on top of the thrust: 0.0105 + 0.003 = 0.0135.
    thruster->SetTargetTime(1.0f);
    EXPECT_FLOAT_EQ(PlayerController::RocketShake(*rig.rocket), 0.00015f * 70.0f + 0.003f)
        << "an RCS thruster";
    booster->SetEnabled(false);
}

TEST_F(PlayerControllerTest, WithShakeOffTheViewStaysOnAPlayerFlyingFastThroughTheAir) {
    engine::SceneObject* settings = engine::SceneObject::Create("Video");
    settings->SetActive(false);  // never loads or saves a file
    auto* video = settings->AddComponent<VideoSettings>();
    // Assigned by hand, as the settings object is kept inactive.
    VideoSettings::main = video;
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", system()["Earth"], {0.0, 315000.0 + 2000.0});
    a.player->location->velocity.SetValue({2000.0, 0.0});
    controller->player.SetValue(a.player);
    // Without shaking air at this place and speed, the check with the setting off would prove
    // nothing about the air.
    ASSERT_GT(PlayerController::AtmosphereShake(
                  World::Drag::Aero::GetTemperatureAndShockwave(a.player->location->Value())),
              0.0f)
        << "the air shakes here";

    const auto largestMiss = [&] {
        double largest = 0.0;
        for (int i = 0; i < 10; ++i) {
            driver.Step();
            largest = std::max(largest, ViewMiss(*a.player, {}));
        }
        return largest;
    };
    video->settings.cameraShake = true;
    EXPECT_GT(largestMiss(), 0.0) << "shaken in the air";
    video->settings.cameraShake = false;
    // Full strength everywhere and 5 s long, so the effect is there to be suppressed during the
    // frames measured next.
    controller->CreateShakeEffect(3.0f, 5.0f, 0.0f, {});
    EXPECT_LT(largestMiss(), 1e-6) << "shake off: neither the air nor an effect moves the view";
    // Left in place, this object would go on switching the shake off for later tests.
    VideoSettings::main = nullptr;
}

}  // namespace
}  // namespace Tavo
