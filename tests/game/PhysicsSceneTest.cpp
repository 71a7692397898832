// A box world object over the built-in system's Earth, from the launch pad: it falls under the planet's
// gravity, lands on the terrain strips, stays put while real-time physics goes off and on, and on a
// suborbital path on rails is destroyed by the ground, while a neighbour that shared its strips keeps them.
#include "src/world/WorldView.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/game/GameTestScene.h"
#include "tests/world/PhysicsBox.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tavo {
namespace {

class PhysicsSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override {
        StartIntoHomeWithSolarSystem();
        if (HasFatalFailure()) return;
        auto* world = engine::SceneObject::Create("World");
        view = world->AddComponent<WorldView>();
        clock = world->AddComponent<WorldTime>();
        auto* ground = engine::SceneObject::Create("Terrain Colliders");
        ground->SetLayer(engine::Layers::Number("Celestial Body"));
        colliders = ground->AddComponent<TerrainColliderManager>();
        driver.Step();
        view->canVelocityOffset.SetValue(true);
    }

    Planet& Earth() { return *Base::planetLoader->planets.at("Earth"); }
    // `height` above the ground at the launch pad, `along` metres counter-clockwise of it.
    Location AbovePad(double height, double along = 0.0) {
        const Double2 pad = Base::planetLoader->spaceCenter.LaunchPadLocation().position;
        const double angle = std::atan2(pad.y, pad.x) + along / Earth().Radius();
        const double ground = Earth().Radius() + Earth().GetTerrainHeightAtAngle(angle);
        return Location(&Earth(), Double2::CosSin(angle, ground + height), Double2());
    }
    double HeightAboveGround(const WorldLocation& location) {
        const Double2 p = location.position.Value();
        return p.magnitude() - Earth().Radius() - Earth().GetTerrainHeightAtAngle(std::atan2(p.y, p.x));
    }
    testing::PhysicsBox Spawn(const Location& location) {
        testing::PhysicsBox box = testing::MakePhysicsBox({.loaded = true});
        box.physics->SetLocationAndState(location, true);
        return box;
    }
    void RunFor(double seconds) {
        const float end = engine::Time::fixedTime() + static_cast<float>(seconds);
        while (engine::Time::fixedTime() < end) driver.Step();
    }

    WorldView* view = nullptr;
    WorldTime* clock = nullptr;
    TerrainColliderManager* colliders = nullptr;
};

TEST_F(PhysicsSceneTest, ABoxDroppedOnThePadFallsRestsAndMeetsTheGroundOnRails) {
    const Location drop = AbovePad(20.0);
    view->SetViewLocation(drop);
    const float dropped = engine::Time::fixedTime();
    testing::PhysicsBox box = Spawn(drop);
    // A neighbour 3 m along, close enough to share the box's strips.
    testing::PhysicsBox neighbour = Spawn(AbovePad(20.0, 3.0));
    driver.Step();
    ASSERT_TRUE(box.physics->PhysicsMode());

    RunFor(1.0);
    const double fallen = engine::Time::fixedTime() - dropped;
    const double g = Earth().GetGravity(drop.position).magnitude();
    EXPECT_NEAR(box.location->velocity.Value().magnitude(), g * fallen, g * fallen * 0.01);

    // Down onto the strips, and still there seconds later: its centre half a side above the ground.
    engine::Collider* touching[4];
    for (int frame = 0; frame < 300 && box.body->GetContacts(touching) == 0; ++frame) driver.Step();
    RunFor(3.0);
    for (const testing::PhysicsBox* b : {&box, &neighbour}) {
        SCOPED_TRACE(b->object->name());
        EXPECT_GT(b->body->GetContacts(touching), 0);
        EXPECT_NEAR(HeightAboveGround(*b->location), 0.5, 0.1);
        EXPECT_LT(b->location->velocity.Value().magnitude(), 0.05);
    }
    const std::vector<int> shared = neighbour.colliders->HeldChunks();
    ASSERT_FALSE(shared.empty());
    ASSERT_TRUE(std::ranges::any_of(shared, [&](int index) {
        return std::ranges::find(box.colliders->HeldChunks(), index) != box.colliders->HeldChunks().end();
    })) << "the boxes are meant to share a strip";

    const Double2 rest = box.location->position.Value();
    clock->realtimePhysics.SetValue(false);
    driver.StepFrames(3);
    EXPECT_LT((box.location->position.Value() - rest).magnitude(), 0.01);
    clock->realtimePhysics.SetValue(true);
    EXPECT_LT((box.location->position.Value() - rest).magnitude(), 0.01);
    EXPECT_LT((WorldView::ToGlobalPosition(box.player->LocalPosition()) - rest).magnitude(), 0.01);
    RunFor(1.0);
    EXPECT_LT((box.location->position.Value() - rest).magnitude(), 0.01);

    // A push up and sideways, then on rails: the path comes back down into the ground.
    const engine::Vector2 up(static_cast<float>(rest.x / rest.magnitude()),
                             static_cast<float>(rest.y / rest.magnitude()));
    box.player->SetLocalVelocity(box.player->LocalVelocity() + up * 30.0f +
                                 engine::Vector2(up.y, -up.x) * 5.0f);
    driver.Step();
    clock->realtimePhysics.SetValue(false);
    engine::Ref<engine::SceneObject> flying = box.object;
    for (int frame = 0; frame < 2000 && flying; ++frame) {
        clock->worldTime += 0.05;
        driver.Step();
    }
    EXPECT_FALSE(flying);
    // The neighbour, at rest on rails, is kept, and so are the strips it shared.
    ASSERT_TRUE(neighbour.object);
    EXPECT_EQ(neighbour.colliders->HeldChunks(), shared);
    for (const int index : shared) EXPECT_TRUE(colliders->Strips().contains(index)) << index;
    clock->realtimePhysics.SetValue(true);
    RunFor(1.0);
    ASSERT_TRUE(neighbour.object);
    EXPECT_NEAR(HeightAboveGround(*neighbour.location), 0.5, 0.1);
}

}  // namespace
}  // namespace Tavo
