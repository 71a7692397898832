// The flight clock in a running game: the warp keys reach it through the flight-scene manager's input
// screen, and a rails warp over a falling path ends at the descend radius with the game's toast saying so.
#include "src/world/scene/FlightWorldTime.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/KeyedFlightManager.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>

namespace Tavo {
namespace {

using World::FlightWorldTime;

// Runs the flight clock frame by frame against one rocket whose orbit is set by hand. Press and
// FrameAdvance both step the same driver, so each call moves world time on, and checks that
// compare times must read the clock anew.
class FlightWorldTimeSceneTest : public testing::GameTestScene, public testing::TestWorld {
protected:
    void SetUp() override {
        StartIntoHome();
        BuildScene();
        // The system's planets give the rails levels.
        savedLoader = Base::planetLoader;
        // The loader takes its planets from the fixture's system, not from a load: its object is
        // inactive before the component is added, and the map is filled before Base::planetLoader
        // points to it.
        auto* loaderObject = engine::SceneObject::Create("Planets");
        loaderObject->SetActive(false);
        auto* loader = loaderObject->AddComponent<SolarSystemLoader>();
        for (const auto& [name, planet] : system().byName) loader->planets.Set(name, planet);
        Base::planetLoader = loader;

        auto* managers = engine::SceneObject::Create("Flight");
        input = managers->AddComponent<GameInputScreen>();
        managers->AddComponent<testing::KeyedFlightManager>()->input = input;
        // The callback outlives SetUp, so it captures a Ref by value instead of the fixture's raw
        // pointer.
        engine::Ref<GameInputScreen> screen = input;
        ScreenManager::main->SetStack([screen]() -> Screen* { return screen.Get(); });
        rocket = AddPlayer("Rocket", system()["Earth"], {400000, 0});
        controller->player.SetValue(rocket.player);
        // Circular speed is sqrt(mass / r) with no gravitational constant, so mass serves as the
        // gravitational parameter here. At this speed the distance stays at 400000.
        const double circular = std::sqrt(system()["Earth"].mass / 400000.0);
        rocket.map->trajectory = PathFromNow({0, circular});
        clock = managers->AddComponent<FlightWorldTime>();
        driver.Step();
    }

    void TearDown() override {
        // Base::planetLoader is static and would carry this test's loader over into later tests.
        Base::planetLoader = savedLoader;
        GameTestScene::TearDown();
    }

    Trajectory PathFromNow(Double2 velocity) {
        // SetUp calls this before it adds the clock, so a null WorldTime::main has to be allowed
        // for; the path then starts at time 0.
        const double now = WorldTime::main ? WorldTime::main->worldTime : 0.0;
        return Trajectory::CreateTrajectory(Location(now, &system()["Earth"], {400000, 0}, velocity));
    }

    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        // The release gets a frame of its own, so that repeated calls with one key arrive as
        // separate presses. One call therefore takes two frames.
        engine::Input::QueueKey(key, false);
        driver.Step();
    }

    // World seconds one frame adds.
    double FrameAdvance() {
        const double before = clock->worldTime;
        driver.Step();
        return clock->worldTime - before;
    }

    static std::string ToastText() { return MsgDrawer::main->text->Text(); }

    engine::Ref<SolarSystemLoader> savedLoader;
    GameInputScreen* input = nullptr;
    AddedPlayer rocket{};
    FlightWorldTime* clock = nullptr;
};

TEST_F(FlightWorldTimeSceneTest, KeysWarpFromPhysicsToRailsAndAFallEndsTheWarpAtTheDescendRadius) {
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    ASSERT_EQ(WorldTime::main.Get(), clock);

    // Under thrust only physics warp is allowed.
    rocket.player->allowsTimewarp = false;
    Press(engine::KeyCode::Period);
    EXPECT_EQ(clock->timewarpIndex, 1);
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_NEAR(FrameAdvance(), kFrameSeconds * 2, 1e-6);
    EXPECT_EQ(ToastText(), "Time acceleration 2x");
    Press(engine::KeyCode::Period);
    EXPECT_EQ(engine::Time::timeScale(), 3);

    rocket.player->allowsTimewarp = true;
    Press(engine::KeyCode::Period);
    EXPECT_EQ(clock->timewarpIndex, 4);
    EXPECT_FALSE(clock->realtimePhysics.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The engine's time scale is back at 1, so the factor of 25 comes from the clock alone.
    EXPECT_NEAR(FrameAdvance(), kFrameSeconds * 25, 1e-5);
    EXPECT_EQ(ToastText(), "Time acceleration 25x");

    Press(engine::KeyCode::Comma);
    EXPECT_EQ(clock->timewarpSpeed, 5);
    // From 5x the next step down is normal time: 2x and 3x are passed over while rails warp is
    // allowed.
    Press(engine::KeyCode::Comma);
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_TRUE(clock->realtimePhysics.Value());
    for (int i = 0; i < 4; ++i) Press(engine::KeyCode::Period);
    ASSERT_EQ(clock->timewarpSpeed, 500);

    // The orbit never comes near the ground; now the path falls.
    const double circular = std::sqrt(system()["Earth"].mass / 400000.0);
    // The path restarts at radius 400000, moving inwards. Even without the -300, 0.7 of circular
    // speed gives a lowest point of (2 / (2 - 0.49) - 1) * 400000, about 130000.
    rocket.map->trajectory = PathFromNow({-300, circular * 0.7});
    const double start = clock->worldTime;
    // The frame limit ends the loop if the warp never stops; the check on realtimePhysics below
    // then fails.
    for (int frame = 0; frame < 600 && !clock->realtimePhysics.Value(); ++frame) driver.Step();

    Planet& earth = system()["Earth"];
    const double descend = earth.TimewarpRadius_Descend();
    EXPECT_TRUE(clock->realtimePhysics.Value());
    EXPECT_EQ(clock->timewarpIndex, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GT(clock->worldTime, start);
    // The frame that found the crossing ended on it.
    EXPECT_NEAR(rocket.map->trajectory->GetLocation(clock->worldTime).position.magnitude(), descend, 1e-3);
    // The toast gives a height above the surface, hence the descend radius less the planet's
    // radius.
    EXPECT_EQ(ToastText(), "Cannot timewarp below " + Units::FormatDistance(descend - earth.Radius(), false));
}

}  // namespace
}  // namespace Tavo
