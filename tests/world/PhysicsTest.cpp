#include "src/world/Physics.h"

#include "src/world/Orbit.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/world/PhysicsBox.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

using testing::MakePhysicsBox;
using testing::PhysicsBox;

// Earth and Moon with a world clock; the view sits where each test puts its box.
class PhysicsTest : public testing::WorldScene {
protected:
    PhysicsTest() {
        BuildScene();
        // The scene frame follows the view, so scene speeds stay small as in flight.
        view->canVelocityOffset.SetValue(true);
        clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    }

    Planet& Earth() { return system()["Earth"]; }
    Planet& Moon() { return system()["Moon"]; }

    // A loaded box at `location`, with the view on it, after its first frame.
    PhysicsBox Spawn(const Location& location, bool physicsMode = true) {
        view->SetViewLocation(location);
        PhysicsBox box = MakePhysicsBox({.loaded = true});
        box.physics->SetLocationAndState(location, physicsMode);
        driver.Step();
        return box;
    }

    static double Distance(Double2 a, Double2 b) { return (a - b).magnitude(); }

    WorldTime* clock = nullptr;
};

TEST_F(PhysicsTest, RealtimePhysicsOffPutsTheObjectOnRailsFromWhereItIsAndBackAtTheCurrentTime) {
    const double r = Earth().Radius() + 50000.0;
    PhysicsBox box = Spawn(Location(&Earth(), Double2(r, 0.0), Double2(0.0, 1500.0)));
    ASSERT_TRUE(box.physics->PhysicsMode());
    driver.StepFrames(5);
    const Location before = box.location->Value();

    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(box.physics->PhysicsMode());
    ASSERT_TRUE(box.physics->trajectory.has_value());
    const Location start = box.physics->trajectory->GetLocation(clock->worldTime);
    EXPECT_LT(Distance(start.position, before.position), 0.1);
    EXPECT_LT(Distance(start.velocity, before.velocity), 0.1);

    clock->worldTime += 30.0;
    const Location later = box.physics->trajectory->GetLocation(clock->worldTime);
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(box.physics->PhysicsMode());
    EXPECT_FALSE(box.physics->trajectory.has_value());
    EXPECT_LT(Distance(box.location->position.Value(), later.position), 1e-6);
    EXPECT_LT(Distance(WorldView::ToGlobalPosition(box.player->LocalPosition()), later.position), 1.0);
    EXPECT_LT(Distance(WorldView::ToGlobalVelocity(box.player->LocalVelocity()), later.velocity), 0.01);
}

TEST_F(PhysicsTest, LeavingTheMoonsSphereOfInfluenceContinuesInEarthsFrame) {
    // Outwards and along: a straight-out path has no orbit to follow.
    const double speed = 150.0;
    const Location start(&Moon(), Double2(Moon().SOI - 0.5, 0.0), Double2(100.0, 100.0));
    const double t = clock->worldTime;
    const Double2 solarBefore = start.GetSolarSystemPosition(t);
    // Half a metre inside: the first physics step takes it out.
    PhysicsBox box = Spawn(start);
    ASSERT_EQ(box.location->planet.Value().Get(), &Earth());
    const Location after = box.location->Value();
    const double moved = speed * engine::Time::deltaTime();
    EXPECT_LT(Distance(after.GetSolarSystemPosition(t), solarBefore), moved + 1.0);
    const Double2 moonVelocity = Moon().GetLocation(t).velocity;
    EXPECT_LT(Distance(after.velocity, moonVelocity + start.velocity), 0.5);
}

TEST_F(PhysicsTest, OnRailsASuborbitalObjectIsDestroyedByTheTerrainButOneAtRestIsNot) {
    clock->realtimePhysics.SetValue(false);
    const double radius = Earth().Radius();
    PhysicsBox falling = Spawn(Location(&Earth(), Double2(radius + 200.0, 0.0), Double2(-40.0, 30.0)), false);
    PhysicsBox resting = MakePhysicsBox({.name = "Landed", .loaded = true});
    resting.physics->SetLocationAndState(Location(&Earth(), Double2(0.0, radius - 3.0), Double2()), false);
    engine::Ref<engine::SceneObject> fallingObject = falling.object;

    double lastRadius = falling.location->position.Value().magnitude();
    for (int frame = 0; frame < 200 && fallingObject; ++frame) {
        clock->worldTime += 0.25;
        driver.Step();
        if (!fallingObject) break;
        lastRadius = falling.location->position.Value().magnitude();
        // Alive means not yet half a metre under the ground.
        EXPECT_GE(lastRadius, radius - 0.5) << frame;
    }
    EXPECT_FALSE(fallingObject);
    EXPECT_EQ(resting.player->terrainCollisions, 0);
    EXPECT_TRUE(resting.physics->trajectory.has_value());
}

// Its location set directly, never through `SetLocationAndState`: the body still sits where it was made,
// and the view jumping to the object (as when it becomes the player) shifts that stale place along.
TEST_F(PhysicsTest, AnObjectWhoseLocationWasSetDirectlyStartsThereWhenTheViewJumpsToIt) {
    const Location far(&Earth(), Double2(0.0, -Earth().Radius() - 100.0), Double2());
    for (const bool railsFirst : {false, true}) {
        view->SetViewLocation(Location(&Earth(), Double2(), Double2()));
        clock->realtimePhysics.SetValue(!railsFirst);
        PhysicsBox box = MakePhysicsBox({.loaded = true});
        box.location->SetValue(far);
        view->SetViewLocation(far);
        driver.Step();
        clock->realtimePhysics.SetValue(true);
        driver.Step();
        const Location at = box.location->Value();
        ASSERT_TRUE(std::isfinite(at.position.x) && std::isfinite(at.position.y))
            << "rails first: " << railsFirst;
        EXPECT_LT(Distance(at.position, far.position), 1.0) << "rails first: " << railsFirst;
        EXPECT_LT(Distance(WorldView::ToGlobalPosition(box.player->LocalPosition()), at.position), 1.0);
        engine::Destroy(box.object);
        driver.Step();
    }
}

TEST_F(PhysicsTest, ANeverPlacedObjectOnRailsSkipsItsRailsWork) {
    clock->realtimePhysics.SetValue(false);
    view->SetViewLocation(Location(&Earth(), Double2(Earth().Radius(), 0.0), Double2()));
    PhysicsBox box = MakePhysicsBox({.loaded = true});
    driver.StepFrames(3);
    EXPECT_FALSE(box.physics->trajectory.has_value());
    EXPECT_FALSE(box.physics->PhysicsMode());
}

TEST_F(PhysicsTest, TheNoGravityCheatSparesOnlyObjectsInStableOrbits) {
    auto* cheats = engine::SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>();
    cheats->settings.noGravity = true;
    const double hoverRadius = Earth().Radius() + 1000.0;
    ASSERT_LT(hoverRadius, Earth().OrbitRadius());
    PhysicsBox hovering = Spawn(Location(&Earth(), Double2(hoverRadius, 0.0), Double2()));
    driver.StepFrames(10);
    EXPECT_EQ(hovering.player->LocalVelocity().x, 0.0f);
    EXPECT_EQ(hovering.player->LocalVelocity().y, 0.0f);

    const double orbitRadius = Earth().OrbitRadius() + 100000.0;
    const double speed = std::sqrt(Earth().mass / orbitRadius);
    PhysicsBox orbiting = Spawn(Location(&Earth(), Double2(orbitRadius, 0.0), Double2(0.0, speed)));
    const Double2 before = orbiting.location->velocity.Value();
    driver.StepFrames(10);
    const Double2 after = orbiting.location->velocity.Value();
    // Falling around the planet turns the velocity towards -x.
    EXPECT_LT(after.x - before.x,
              -Earth().GetGravity(orbitRadius) * 10 * engine::Time::fixedDeltaTime() * 0.5);
}

TEST_F(PhysicsTest, InPhysicsModeTheTrajectoryStartsOneFrameBehind) {
    const Location start(&Earth(), Double2(Earth().Radius() + 60000.0, 0.0), Double2(0.0, 2002.0));
    PhysicsBox box = Spawn(start);
    ASSERT_TRUE(box.physics->PhysicsMode());
    const Location now = box.location->Value();
    const Trajectory trajectory = box.physics->GetTrajectory();
    Trajectory copy = trajectory;
    const Location first = copy.GetLocation(now.time);
    const engine::Vector2 v = box.player->LocalVelocity();
    const Double2 expected = now.position - Double2(v.x, v.y) * engine::Time::deltaTime();
    // The step back uses the scene velocity: 2 m/s in a frame that moves at 2000 m/s.
    EXPECT_LT(Distance(first.position, expected), 1e-3);
    EXPECT_GT(Distance(first.position, now.position), 0.03);
}

TEST_F(PhysicsTest, OriginAndFrameShiftsMoveSceneValuesAndKeepGlobalOnes) {
    const Location start(&Earth(), Double2(Earth().Radius() + 60000.0, 0.0), Double2(0.0, 100.0));
    PhysicsBox box = Spawn(start);
    view->canVelocityOffset.SetValue(true);
    const Double2 globalPosition = WorldView::ToGlobalPosition(box.player->LocalPosition());
    const Double2 globalVelocity = WorldView::ToGlobalVelocity(box.player->LocalVelocity());
    const engine::Vector2 localPosition = box.player->LocalPosition();
    const engine::Vector2 localVelocity = box.player->LocalVelocity();

    // The view moves 1 km along +x at 4 m/s: the origin shifts by (-1000, 0) and the frame by (-4, 0).
    Location moved = view->ViewLocation();
    moved.position = moved.position + Double2(1000.0, 0.0);
    moved.velocity = view->velocityOffset.Value() + Double2(4.0, 0.0);
    view->SetViewLocation(moved);

    EXPECT_NEAR(box.player->LocalPosition().x - localPosition.x, -1000.0f, 0.2f);
    EXPECT_NEAR(box.player->LocalVelocity().x - localVelocity.x, -4.0f, 1e-3f);
    EXPECT_LT(Distance(WorldView::ToGlobalPosition(box.player->LocalPosition()), globalPosition), 0.2);
    EXPECT_LT(Distance(WorldView::ToGlobalVelocity(box.player->LocalVelocity()), globalVelocity), 1e-3);
}

TEST_F(PhysicsTest, AnSOIChangeWithNoNextSectionKeepsTheObjectOnRailsAroundTheOldPlanet) {
    // Just outside the Moon's sphere and falling back in: its orbit around the Moon leads nowhere else, so
    // no next section can be made at the change.
    const Location start(&Moon(), Double2(Moon().SOI + 50.0, 0.0), Double2(-100.0, 0.0));
    PhysicsBox box = Spawn(start);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(box.physics->PhysicsMode());
        EXPECT_EQ(box.location->planet.Value().Get(), &Moon());
        ASSERT_TRUE(box.physics->trajectory.has_value());
        EXPECT_EQ(box.physics->trajectory->paths.size(), 1u);
        clock->worldTime += 0.1;
        driver.Step();
    }
    // Real-time physics going off and on hands it back to the physics engine.
    clock->realtimePhysics.SetValue(false);
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(box.physics->PhysicsMode());
    EXPECT_EQ(box.location->planet.Value().Get(), &Moon());
}

}  // namespace
}  // namespace Tavo
