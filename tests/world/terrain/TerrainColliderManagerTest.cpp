#include "src/world/terrain/TerrainColliderManager.h"

#include "src/world/terrain/TerrainColliderLoader.h"
#include "src/world/terrain/TerrainModule.h"
#include "tests/world/PhysicsBox.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PolygonOutlineCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::MakePhysicsBox;
using testing::PhysicsBox;

// A few centimetres counter-clockwise of angle 0, where the wanted strips run below index 0.
constexpr double kJustPastZero = 1e-7;

// Earth given flat ground on a 1 m mesh, the strip manager on the terrain layer, the view on the surface.
// Boxes rest on the ground: strips are only held within the object's size radius of the highest terrain.
class TerrainColliderTest : public testing::WorldScene {
protected:
    TerrainColliderTest() {
        BuildScene();
        // On rails the boxes stay exactly where they are put.
        engine::SceneObject::Create("Clock")->AddComponent<WorldTime>()->realtimePhysics.SetValue(false);
        TerrainModule ground;
        ground.verticeSize = 1.0f;
        Earth().data.terrain = ground;
        Earth().data.hasTerrain = true;
        auto* o = engine::SceneObject::Create("Terrain Colliders");
        o->SetLayer(engine::Layers::Number("Celestial Body"));
        manager = o->AddComponent<TerrainColliderManager>();
        view->SetViewLocation(At(0.0, 0.5));
    }

    Planet& Earth() { return system()["Earth"]; }
    Location At(double angle, double height) {
        const double r = Earth().Radius() + height;
        return Location(&Earth(), Double2(r * std::cos(angle), r * std::sin(angle)), Double2());
    }
    // A box loaded near the view, which moves to it.
    PhysicsBox Box(const Location& location, float size = 1.0f) {
        view->SetViewLocation(location);
        PhysicsBox box = MakePhysicsBox({.size = size, .loaded = true});
        box.physics->SetLocationAndState(location, false);
        driver.Step();
        return box;
    }
    double StripSize() { return TerrainColliderManager::GetAngularChunkSize(Earth()); }

    TerrainColliderManager* manager = nullptr;
};

TEST_F(TerrainColliderTest, BoxesOverTheSameGroundShareStripsUntilTheLastLeaves) {
    const double angle = 0.3;
    PhysicsBox first = Box(At(angle, 0.5));
    PhysicsBox second = Box(At(angle + 0.5 / Earth().Radius(), 0.5));
    ASSERT_FALSE(first.colliders->HeldChunks().empty());
    const std::vector<int> shared = first.colliders->HeldChunks();
    for (const int index : shared) ASSERT_EQ(manager->Strips().at(index).owners.size(), 2u) << index;
    const engine::SceneObject* strip = manager->Strips().at(shared[0]).object.Get();
    EXPECT_EQ(strip->name(), "Collider");
    EXPECT_EQ(strip->layer(), 1);
    EXPECT_TRUE(manager->hasColliders.Value());

    engine::DestroyImmediate(first.object);
    EXPECT_EQ(manager->Strips().size(), shared.size());
    EXPECT_TRUE(manager->hasColliders.Value());
    engine::DestroyImmediate(second.object);
    EXPECT_TRUE(manager->Strips().empty());
    EXPECT_FALSE(manager->hasColliders.Value());
}

// A strip's outline in planet coordinates.
std::vector<Double2> Outline(const TerrainColliderManager::Strip& strip) {
    std::vector<Double2> out;
    for (const engine::Vector2 p : strip.object->GetComponent<engine::PolygonOutlineCollider>()->points())
        out.push_back(strip.position + Double2(p.x, p.y));
    return out;
}

TEST_F(TerrainColliderTest, AtAngleZeroTheStripBelowZeroAndTheLastStripCoverTheSameGround) {
    // One box either side of angle 0: the one past it reaches below index 0, the other past the last.
    Box(At(kJustPastZero, 0.5));
    Box(At(-kJustPastZero, 0.5));
    const int last = static_cast<int>(std::llround(1.0 / StripSize())) - 1;
    ASSERT_TRUE(manager->Strips().contains(-1));
    ASSERT_TRUE(manager->Strips().contains(last));
    ASSERT_TRUE(manager->Strips().contains(0));
    const std::vector<Double2> below = Outline(manager->Strips().at(-1));
    const std::vector<Double2> zero = Outline(manager->Strips().at(0));
    const std::vector<Double2> wrapped = Outline(manager->Strips().at(last));
    ASSERT_EQ(below.size(), 13u);
    ASSERT_EQ(wrapped.size(), 13u);
    // Strip -1 wraps to the end of the circle and meets strip 0 without a gap: surface points 1..11
    // lie between the two points 10 km below.
    EXPECT_LT((below[11] - zero[1]).magnitude(), 0.01);
    // The last strip lies over the same ground, short of the full circle by less than one strip (the
    // circle is rarely a whole number of strips).
    const double stripLength = StripSize() * Earth().SurfaceArea();
    for (std::size_t i = 0; i < below.size(); ++i)
        EXPECT_LT((below[i] - wrapped[i]).magnitude(), stripLength) << i;
    EXPECT_NE(manager->Strips().at(-1).object, manager->Strips().at(last).object);
}

TEST_F(TerrainColliderTest, GroundWithoutCollidersStillGetsStrips) {
    Earth().data.terrain->collider = false;
    Box(At(1.0, 0.5));
    ASSERT_FALSE(manager->Strips().empty());
    for (const auto& [index, strip] : manager->Strips())
        EXPECT_EQ(strip.object->GetComponent<engine::PolygonOutlineCollider>(), nullptr) << index;
    EXPECT_TRUE(manager->hasColliders.Value());
}

TEST_F(TerrainColliderTest, RemovingAStripNeverAddedIsLogged) {
    std::vector<std::string> lines;
    static int token;
    const engine::HandlerKey key(&token);
    engine::Log::Subscribe(key, [&](std::string_view message, std::string_view, engine::LogType) {
        lines.emplace_back(message);
    });
    manager->RemoveChunks({7}, nullptr);
    engine::Log::Unsubscribe(key);
    EXPECT_EQ(lines, std::vector<std::string>{"Couldn't remove chunk: 7"});
    EXPECT_FALSE(manager->hasColliders.Value());
}

TEST_F(TerrainColliderTest, AWideObjectAtAngleZeroHoldsEveryStripOfTheFlooredRange) {
    PhysicsBox box = Box(At(kJustPastZero, 0.5), 1500.0f);
    const double size = StripSize();
    const double w = (1500.0 + 5.0) / Earth().SurfaceArea();
    // Well past a hundred strips below zero, where truncating would miss the first.
    ASSERT_GT(w / size, 100.0);
    const double f = kJustPastZero / (2.0 * std::numbers::pi);
    const int first = static_cast<int>(std::floor((f - w) / size));
    const int last = static_cast<int>(std::floor((f + w) / size));
    std::vector<int> expected;
    for (int i = first; i <= last; ++i) expected.push_back(i);
    EXPECT_EQ(box.colliders->HeldChunks(), expected);
    EXPECT_EQ(manager->Strips().size(), expected.size());
}

TEST_F(TerrainColliderTest, AnObjectWithoutAFinitePositionHoldsNoStrips) {
    PhysicsBox box = Box(At(0.5, 0.5));
    ASSERT_FALSE(box.colliders->HeldChunks().empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    box.location->position.SetValue(Double2(nan, nan));
    EXPECT_TRUE(box.colliders->HeldChunks().empty());
    EXPECT_TRUE(manager->Strips().empty());
    EXPECT_TRUE(TerrainColliderLoader::WantedChunks(Earth(), Double2(nan, 1.0), 1.0).empty());
}

TEST_F(TerrainColliderTest, StripsFollowTheSceneOrigin) {
    Box(At(0.2, 0.5));
    const TerrainColliderManager::Strip& strip = manager->Strips().begin()->second;
    Location moved = view->ViewLocation();
    moved.position = moved.position + Double2(0.0, 1600.0);
    view->SetViewLocation(moved);
    const engine::Vector2 local = WorldView::ToLocalPosition(strip.position);
    EXPECT_EQ(strip.object->transform()->position(), engine::Vector3(local.x, local.y, 0.0f));
}

}  // namespace
}  // namespace Tavo
