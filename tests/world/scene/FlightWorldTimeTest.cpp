/*
 * Drives the flight clock in a headless scene: tests raise or lower the warp level, call Step with
 * real seconds, then check the world time, level, engine time scale and toast lines. On Normal
 * difficulty levels 0 to 2 run live physics at 1x, 2x and 3x through the engine's time scale. From
 * level 3 the world goes on rails at 5x, 25x, 100x and up, with the engine at 1x and the clock
 * multiplying time itself. The fixture must build the scene, the open world and the planet list
 * before the clock, which reads them through globals and the map.
 */
#include "src/world/scene/FlightWorldTime.h"

#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/input/Key.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::SolarSystem;
using testing::WorldScene;
using World::FlightWorldTime;

// The game's toast, keeping every line it was asked to show.
class RecordingToast : public MsgDrawer {
public:
    std::vector<std::string> lines;
    void Log(std::string_view message) override {
        // The view is copied into an owned string, so the record stays valid after the caller's
        // text is gone.
        lines.emplace_back(message);
        MsgDrawer::Log(message);
    }
};

std::string SpeedMsg(const std::string& speed) {
    return "Time acceleration " + speed + "x";
}

// The expected height goes through the game's own formatter, so these tests pin the sentence and
// not how distances are written.
std::string BelowMsg(double height) {
    return "Cannot timewarp below " + Units::FormatDistance(height, false);
}

// A flight scene's clock over Earth and Moon, with the open world's difficulty, the planet list the highest
// level is read from, the map's warp-to and the toast.
class FlightWorldTimeTest : public WorldScene {
protected:
    void SetUp() override { Build(DifficultyLevel::Normal); }

    // Takes the difficulty as a parameter because it decides how many physics levels come before
    // rails: 2 on Normal, 3 on Realistic.
    void Build(DifficultyLevel level) {
        BuildScene();
        auto* base = engine::SceneObject::Create("Base");
        auto* worldBase = base->AddComponent<WorldBaseManager>();
        worldBase->settings = std::make_shared<WorldSettings>();
        worldBase->settings->difficulty.difficulty = level;
        Base::worldBase = worldBase;
        // Kept inactive: the loader only lends its planet list here.
        auto* loaderObject = engine::SceneObject::Create("Planets");
        // Deactivated before the component is added, so the loader is never attached to an active
        // object.
        loaderObject->SetActive(false);
        loader = loaderObject->AddComponent<SolarSystemLoader>();
        for (const auto& [name, planet] : system().byName) loader->planets.Set(name, planet);
        Base::planetLoader = loader;
        warpTo = mapManager->sceneObject()->AddComponent<MapTimewarpTo>();
        mapManager->timewarpTo = warpTo;
        toast = engine::SceneObject::Create("Toast")->AddComponent<RecordingToast>();
        clock = engine::SceneObject::Create("World Time")->AddComponent<FlightWorldTime>();
        driver.Step();
        // The driver's step may already have moved the clock; starting from zero lets tests expect
        // exact times such as 25 * 1000 = 25000.
        clock->worldTime = 0;
    }

    // The time scale is global to the engine. A test that ends on physics warp, for instance at
    // 3x, would otherwise hand its speed to the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Sets the controller's current player, which the clock asks for warp permission; without one,
    // acceleration gives physics levels only.
    testing::TestWorld::AddedPlayer AddCurrentPlayer() {
        auto added = AddPlayer("Rocket", system()["Earth"], {400000, 0});
        controller->player.SetValue(added.player);
        return added;
    }

    // A path around Earth from 400 km out with the given velocity.
    Trajectory PathAroundEarth(Double2 velocity) {
        return Trajectory::CreateTrajectory(
            Location(clock->worldTime, &system()["Earth"], {400000, 0}, velocity));
    }
    // Speed of a circular orbit at 400 km from the centre, sqrt(mass / r). The planet's mass
    // serves directly as the gravitational parameter, with no separate constant.
    double CircularSpeed() { return std::sqrt(system()["Earth"].mass / 400000.0); }

    // The level reached depends on permission. With a willing player on Normal, 2 calls give level
    // 4 (25x) and 3 give level 5 (100x), since the first call jumps straight to rails.
    void Accelerate(int times) {
        for (int i = 0; i < times; ++i) clock->AccelerateTime();
    }

    // The warp starts at the clock's present time, so set worldTime before calling this. The end
    // time is absolute, not a duration.
    std::unique_ptr<I_Warp> OrbitPointWarpTo(SelectableObject* object, double endTime) {
        return std::make_unique<OrbitPointWarp>(OrbitPointChoice(object, &system()["Earth"], 0.0),
                                                clock->worldTime, endTime);
    }
    // A window holding a planned burn point, with the transfer-now flag off. Tests for a transfer
    // from the present position write the opposite by hand: no location and that flag on.
    MapNavigation::TransferWindow BurnWindow(double burnTime, bool rough) {
        return {true, Location(burnTime, &system()["Earth"], {400000, 0}, {0, CircularSpeed()}), false,
                rough};
    }

    SolarSystemLoader* loader = nullptr;
    MapTimewarpTo* warpTo = nullptr;
    RecordingToast* toast = nullptr;
    FlightWorldTime* clock = nullptr;
};

// Rails speeds count from 1, after the physics levels: on Normal, level 5 is rails speed 5 - 2 =
// 3, which is 100x.
TEST(FlightWorldTimeTable, RailsSpeedsRunFiveTwentyFiveHundredAndOn) {
    const std::vector<double> expected{5, 25, 100, 500, 2500, 10000, 50000};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(FlightWorldTime::GetTimewarpSpeed(k), expected[k - 1]) << k;
}

TEST(FlightWorldTimeTable, HighestLevelFollowsTheLongestPeriod) {
    struct Case {
        int physics;
        double longestPeriod;
        int highest;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The period is 24 s times a power of 4.72, and the whole part of the exponent is added to the
    // physics levels: 2 + 12 = 14 and 3 + 12 = 15. The half in 12.5 keeps rounding from tipping
    // the result over a whole number.
    for (const Case& c : std::vector<Case>{{2, 24 * std::pow(4.72, 12.5), 14},
                                           {3, 24 * std::pow(4.72, 12.5), 15},
                                           {2, 0, 2},     // no orbiting body
                                           {2, 10, 2},    // shorter than a day's 24 s
                                           {2, nan, 2}})  // never a cast of a non-finite value
        EXPECT_EQ(FlightWorldTime::HighestLevel(c.physics, c.longestPeriod), c.highest) << c.longestPeriod;
}

TEST(FlightWorldTimeTable, FixedStepIsTheFrameTimeKeptStable) {
    struct Case {
        float frame;
        float scale;
        float step;
    };
    // The step follows the frame time between 1/60 s and 1/15 s: 0.001 is raised, 0.05 passes and
    // 0.5 is cut. A stopped time scale gives 0.1 whatever the bounds.
    for (const Case& c : std::vector<Case>{
             {0.001f, 1, 1.0f / 60.0f}, {0.05f, 1, 0.05f}, {0.5f, 1, 1.0f / 15.0f}, {0.05f, 0, 0.1f}})
        EXPECT_FLOAT_EQ(FlightWorldTime::FixedStepFor(c.frame, c.scale), c.step) << c.frame << " " << c.scale;
}

TEST(WorldTimeBase, AWorldWithoutWarpAnswersPlainly) {
    engine::HeadlessDriver driver{0.02f};
    auto* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    driver.Step();
    EXPECT_EQ(WorldTime::main.Get(), clock);
    EXPECT_FALSE(clock->CanTimewarp(true, true));
    EXPECT_EQ(clock->MaxTimewarpSpeed(), 1);
    EXPECT_EQ(clock->FixedDeltaTime(), engine::Time::fixedDeltaTime());
    // Accelerating the plain clock must be harmless: it stays at level 0 and 1x.
    clock->AccelerateTime();
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_EQ(clock->timewarpSpeed, 1);
}

TEST_F(FlightWorldTimeTest, HighestLevelComesFromThePlanets) {
    const double moon = system()["Moon"].orbit->period;
    EXPECT_EQ(clock->MaxTimewarpIndex(), FlightWorldTime::HighestLevel(2, moon));
    EXPECT_GT(clock->MaxTimewarpIndex(), 2);
    SolarSystemLoader::PlanetMap withoutMoon;
    for (const auto& [name, planet] : loader->planets)
        if (name != "Moon") withoutMoon.Set(name, planet);
    // Without the Moon no period is left that earns a rails level, so the highest falls back to
    // physics level 2, which runs at 3x.
    loader->planets = withoutMoon;
    EXPECT_EQ(clock->MaxTimewarpIndex(), 2);
    EXPECT_EQ(clock->MaxTimewarpSpeed(), 3);
}

TEST_F(FlightWorldTimeTest, WithoutAnOpenWorldNormalsPhysicsLevelsHold) {
    Base::worldBase = nullptr;
    EXPECT_EQ(clock->MaxPhysicsTimewarpIndex(), 2);
}

class RealisticWorldTime : public FlightWorldTimeTest {
protected:
    void SetUp() override { Build(DifficultyLevel::Realistic); }
};

TEST_F(RealisticWorldTime, FromNormalSpeedTheFirstStepIsTheFirstRailsSpeedAndBackIsNormal) {
    AddCurrentPlayer();
    ASSERT_EQ(clock->MaxPhysicsTimewarpIndex(), 3);
    clock->AccelerateTime();
    // The three physics levels are skipped, so the first rails speed sits at level 4 here, against
    // level 3 on Normal. Decelerating from it returns to level 0 and does not walk down through
    // physics warp.
    EXPECT_EQ(clock->timewarpIndex, 4);
    EXPECT_EQ(clock->timewarpSpeed, 5);
    EXPECT_FALSE(clock->realtimePhysics.Value());
    clock->DecelerateTime();
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_EQ(clock->timewarpSpeed, 1);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    EXPECT_EQ(toast->lines, (std::vector<std::string>{SpeedMsg("5"), SpeedMsg("1")}));
}

TEST_F(FlightWorldTimeTest, RefusedRailsStillAllowPhysicsWarpThenOnlyTellWhy) {
    AddCurrentPlayer().player->allowsTimewarp = false;
    std::vector<int> levels;
    for (int i = 0; i < 4; ++i) {
        clock->AccelerateTime();
        levels.push_back(clock->timewarpIndex);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(clock->timewarpSpeed, 3);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    // Physics warp speeds up the engine itself, unlike rails, where the scale stays at 1.
    EXPECT_EQ(engine::Time::timeScale(), 3);
    const std::string reason = "Cannot timewarp faster than 3x while under acceleration";
    // Each refused press repeats the reason and leaves level and speed alone.
    EXPECT_EQ(toast->lines, (std::vector<std::string>{SpeedMsg("2"), SpeedMsg("3"), reason, reason}));
}

TEST_F(FlightWorldTimeTest, FromTheHighestPhysicsLevelRailsSkipTheirSlowestSpeed) {
    testing::TestPlayer* player = AddCurrentPlayer().player;
    player->allowsTimewarp = false;
    // With rails refused, two presses climb to level 2 at 3x. Once permission returns, the next
    // press passes over level 3 (5x), hardly faster than 3x, and lands on level 4 (25x).
    Accelerate(2);
    player->allowsTimewarp = true;
    clock->AccelerateTime();
    EXPECT_EQ(clock->timewarpIndex, 4);
    EXPECT_EQ(clock->timewarpSpeed, 25);
    EXPECT_FALSE(clock->realtimePhysics.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The engine runs at 1x on rails, so the clock has to scale the fixed step by the warp speed
    // itself.
    EXPECT_EQ(clock->FixedDeltaTime(), engine::Time::fixedDeltaTime() * 25.0);
}

TEST_F(FlightWorldTimeTest, AcceleratingStopsAtTheHighestLevel) {
    AddCurrentPlayer();
    const int highest = clock->MaxTimewarpIndex();
    // More presses than there are levels; the surplus must neither pass the highest level nor wrap
    // round.
    Accelerate(highest + 3);
    EXPECT_EQ(clock->timewarpIndex, highest);
    EXPECT_EQ(clock->timewarpSpeed, clock->MaxTimewarpSpeed());
}

TEST_F(FlightWorldTimeTest, ARailsStepThatCrossesTheDescendRadiusEndsThereOnPhysics) {
    auto rocket = AddCurrentPlayer();
    // Falling inwards at 300 m/s with 0.7 of circular speed, the craft is sure to drop towards
    // Earth within the step.
    rocket.map->trajectory = PathAroundEarth({-300, CircularSpeed() * 0.7});
    Accelerate(2);  // rails 25
    ASSERT_FALSE(clock->realtimePhysics.Value());
    toast->lines.clear();
    clock->Step(1000);  // 25000 s: far past the fall to the descend radius

    Planet& earth = system()["Earth"];
    const double descend = earth.TimewarpRadius_Descend();
    EXPECT_GT(clock->worldTime, 0);
    EXPECT_LT(clock->worldTime, 25000);
    // The clock must stop at the crossing itself: the path's position at the final time lies on
    // the descend radius to within a millimetre, although the whole step would have covered 25000
    // s.
    EXPECT_NEAR(rocket.map->trajectory->GetLocation(clock->worldTime).position.magnitude(), descend, 1e-3);
    // The message gives height above the surface, so the planet's radius is taken off. It is the
    // sole line: this stop does not also announce 1x.
    EXPECT_EQ(toast->lines, (std::vector<std::string>{BelowMsg(descend - earth.Radius())}));
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FlightWorldTimeTest, APlayerWithoutAPathStopsNoWarp) {
    AddCurrentPlayer();
    Accelerate(2);
    clock->Step(1000);
    EXPECT_EQ(clock->worldTime, 25000);
    EXPECT_EQ(clock->timewarpIndex, 4);
}

// The view then follows the planet, the camera where it was.
TEST_F(FlightWorldTimeTest, AWarpToAnOrbitPointEndsAtItsTime) {
    auto added = AddCurrentPlayer();
    auto* earthMap = engine::SceneObject::Create("Earth Map")->AddComponent<MapPlanet>();
    earthMap->planet = &system()["Earth"];
    // The view can only move to the planet if the planet knows its map object, so this link must
    // exist before the warp ends.
    system()["Earth"].mapPlanet = earthMap;
    mapView->target.SetValue(added.map);
    mapView->position.SetValue({1000, 2000});
    const Double3 camera = mapView->GetCameraPosition();
    Accelerate(2);
    warpTo->warp = OrbitPointWarpTo(added.map, 10000);
    clock->Step(200);  // 5000 s: not there yet
    EXPECT_EQ(clock->worldTime, 5000);
    EXPECT_EQ(clock->timewarpIndex, 4);
    // 400 s at 25x would reach 15000, so the step has to be cut short at 10000.
    clock->Step(400);
    EXPECT_EQ(clock->worldTime, 10000);
    EXPECT_FALSE(warpTo->warp);
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    EXPECT_EQ(mapView->target.Value().Get(), earthMap);
    const Double3 after = mapView->GetCameraPosition();
    // Changing the target must not make the picture jump. The sideways position may carry
    // rounding, while the distance is compared exactly.
    EXPECT_NEAR(after.x, camera.x, 1e-6);
    EXPECT_NEAR(after.y, camera.y, 1e-6);
    EXPECT_EQ(after.z, camera.z);
}

// The player's craft can go mid-warp (destroyed, recovered): the warp still ends at its point.
TEST_F(FlightWorldTimeTest, AWarpToAnOrbitPointEndsAtItsTimeAfterThePlayerIsGone) {
    auto added = AddCurrentPlayer();
    Accelerate(2);
    warpTo->warp = OrbitPointWarpTo(added.map, 10000);
    clock->Step(200);
    ASSERT_EQ(clock->worldTime, 5000);
    // Losing the player must not end the warp or its end time; the next step is again cut at
    // 10000.
    controller->player.SetValue(nullptr);
    clock->Step(400);
    EXPECT_EQ(clock->worldTime, 10000);
    EXPECT_FALSE(warpTo->warp);
    EXPECT_TRUE(clock->realtimePhysics.Value());
}

TEST_F(FlightWorldTimeTest, EitherWarpKeyDuringAWarpToOnlyStopsIt) {
    auto added = AddCurrentPlayer();
    for (bool faster : {true, false}) {
        // The previous round ended at level 0, so each key starts afresh from 25x.
        Accelerate(2);
        toast->lines.clear();
        warpTo->warp = OrbitPointWarpTo(added.map, 1e6);
        faster ? clock->AccelerateTime() : clock->DecelerateTime();
        EXPECT_FALSE(warpTo->warp) << faster;
        EXPECT_EQ(clock->timewarpIndex, 0) << faster;
        EXPECT_TRUE(toast->lines.empty()) << faster;
    }
}

TEST_F(FlightWorldTimeTest, AWarpTowardsTheBurnSlowsAsItNearsAndEndsOnceReached) {
    auto added = AddCurrentPlayer();
    Accelerate(3);  // rails 100
    ASSERT_EQ(clock->timewarpSpeed, 100);
    clock->worldTime = 1000;
    warpTo->warp = std::make_unique<BurnPointWarp>(added.map, false);
    navigation->window = BurnWindow(1600, false);
    clock->Step(1);
    // With 600 s left, one real second advances 3 + 500 / 120, about 7.17 s, instead of 100. Only
    // the pace drops; the level stays at 5.
    EXPECT_DOUBLE_EQ(clock->worldTime, 1000 + 3 + 500.0 / 120.0);
    EXPECT_EQ(clock->timewarpIndex, 5);

    const double t0 = clock->worldTime;
    navigation->window = {false, std::nullopt, true, false};
    clock->Step(1);
    // The stop is decided before time advances, so this step already runs at 1x.
    EXPECT_DOUBLE_EQ(clock->worldTime, t0 + 1);
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_FALSE(warpTo->warp);
}

// A warp begun at a rough burn point waits for the planned point; one begun at a planned point waits for
// the transfer from where the craft is.
TEST_F(FlightWorldTimeTest, AWarpTowardsTheBurnEndsByTheWindowItBeganWith) {
    struct Case {
        const char* what;
        bool roughWarp;
        MapNavigation::TransferWindow window;
        bool stops;
    };
    const Case cases[] = {
        {"rough, still rough", true, BurnWindow(1e6, true), false},
        {"rough, planned point", true, BurnWindow(1e6, false), true},
        {"rough, transfer now", true, {false, std::nullopt, true, false}, false},
        {"planned, planned point", false, BurnWindow(1e6, false), false},
        {"planned, transfer now", false, {false, std::nullopt, true, false}, true},
    };
    auto added = AddCurrentPlayer();
    for (const Case& c : cases) {
        Accelerate(3);
        clock->worldTime = 1000;
        warpTo->warp = std::make_unique<BurnPointWarp>(added.map, c.roughWarp);
        navigation->window = c.window;
        clock->Step(0.5f);
        EXPECT_EQ(!warpTo->warp, c.stops) << c.what;
        // In half a second a continuing warp covers 50 s, as the burn is too far off to slow it; a
        // stopped one covers 0.5 s at normal speed.
        EXPECT_DOUBLE_EQ(clock->worldTime, c.stops ? 1000.5 : 1050) << c.what;
        // Clears a warp that is still running. Otherwise the next round's first press would be
        // spent on stopping it, and the other two would reach 25x, not 100x.
        clock->StopTimewarp(false);
    }
}

TEST_F(FlightWorldTimeTest, ALoadedLevelIsKeptInsideTheSystemsLevels) {
    struct Case {
        int saved;
        int level;
    };
    const int highest = clock->MaxTimewarpIndex();
    // Levels outside the range are brought to its nearest end: -1 becomes 0 and 99 the highest.
    // Level 3 goes on rails although there is no player, so loading asks no permission, and it
    // shows no toast.
    for (const Case& c : std::vector<Case>{{-1, 0}, {99, highest}, {1, 1}, {3, 3}}) {
        clock->SetTimewarpIndex_ForLoad(c.saved);
        EXPECT_EQ(clock->timewarpIndex, c.level) << c.saved;
        EXPECT_EQ(clock->timewarpSpeed, clock->LevelSpeed(c.level)) << c.saved;
        EXPECT_EQ(clock->realtimePhysics.Value(), c.level <= 2) << c.saved;
    }
    EXPECT_TRUE(toast->lines.empty());
}

TEST_F(FlightWorldTimeTest, WithoutAPlayerThereIsNoWarpPermission) {
    EXPECT_FALSE(clock->CanTimewarp(true, true));
    Accelerate(1);
    EXPECT_EQ(clock->timewarpIndex, 1);  // physics warp needs no permission
}

TEST_F(FlightWorldTimeTest, ChangingOnRailsToAPlayerRefusingWarpStopsItWithItsReasons) {
    AddCurrentPlayer();
    Accelerate(2);
    auto other = AddPlayer("Lander", system()["Earth"], {400000, 50});
    other.player->allowsTimewarp = false;
    toast->lines.clear();
    controller->player.SetValue(other.player);  // the controller asks the clock
    // A refusal stops the warp entirely; it does not drop to the 3x that the message still allows.
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    EXPECT_EQ(toast->lines,
              (std::vector<std::string>{"Cannot timewarp faster than 3x while under acceleration"}));
}

TEST_F(FlightWorldTimeTest, ChangingToAPlayerAllowingWarpKeepsIt) {
    AddCurrentPlayer();
    Accelerate(2);
    controller->player.SetValue(AddPlayer("Lander", system()["Earth"], {400000, 50}).player);
    // Asks again directly, after the controller has already done so; neither check may touch a
    // permitted warp.
    clock->CheckStopTimewarp_ForChangedPlayer();
    EXPECT_EQ(clock->timewarpIndex, 4);
}

TEST_F(FlightWorldTimeTest, SetStateOnRailsKeepsTheEngineAtNormalSpeedAndSaysSo) {
    clock->SetState(25, false, true);
    EXPECT_FALSE(clock->realtimePhysics.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(toast->lines, (std::vector<std::string>{SpeedMsg("25")}));
    // The largest speed in the table must be written out plainly, with no digit grouping or
    // exponent.
    clock->SetState(50000, false, true);
    EXPECT_EQ(toast->lines.back(), SpeedMsg("50000"));
}

TEST_F(FlightWorldTimeTest, BelowHeightMessagesNameTheSpeedOnlyWhenAsked) {
    RecordingToast& log = *toast;
    const std::string height = Units::FormatDistance(30000, false);
    clock->ShowCannotTimewarpBelowHeightMsg(30000, log, true);
    clock->ShowCannotTimewarpBelowHeightMsg(30000, log, false);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Cannot timewarp faster than 3x while below " + height,
                                                   "Cannot timewarp below " + height}));
}

TEST_F(FlightWorldTimeTest, WithoutAToastMessagesAreDropped) {
    engine::Destroy(toast->sceneObject());
    // Destruction takes effect with the engine's step, so the toast must be gone here before the
    // clock tries to announce anything.
    driver.Step();
    ASSERT_FALSE(MsgDrawer::main);
    clock->SetState(5, true, true);
    EXPECT_EQ(clock->timewarpSpeed, 5);
}

TEST(GameManagerKeys, WithoutAFlightSceneKeyActionsGoNowhere) {
    Key key = engine::KeyCode::Period;
    // There is no scene to take the action. The call must return quietly, and the action fails the
    // test if it is ever run.
    GameManager::AddOnKeyDown(&key, [] { FAIL(); });
}

}  // namespace
}  // namespace Tavo
