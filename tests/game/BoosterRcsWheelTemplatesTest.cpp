#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/ResourceType.h"
#include "src/parts/geometry/ColliderModule.h"
#include "src/parts/geometry/PolygonCollider.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/parts/modules/WheelModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/WorldView.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr float kStep = 0.02f;
constexpr float kEarthGravity = 9.8f;

// The booster, reaction-control and wheel templates, loaded as the game loads them.
class BoosterRcsWheelTemplatesTest : public testing::GamePartTemplates {
protected:
    BoosterRcsWheelTemplatesTest() : GamePartTemplates(kStep) {}
    ~BoosterRcsWheelTemplatesTest() override { WorldView::main = nullptr; }
};

TEST_F(BoosterRcsWheelTemplatesTest, TheBoosterBurnsForTensOfSecondsAtTwiceItsWeight) {
    Part* part = Make("Solid Rocket Booster_0_0");
    ASSERT_NE(part, nullptr);
    BoosterModule* booster = part->GetModules<BoosterModule>().front();
    EXPECT_FALSE(booster->IsBurning());
    ASSERT_NE(booster->ResourceType(), nullptr);
    EXPECT_EQ(booster->ResourceType()->displayName.TranslatableName, "Solid_Fuel");
    EXPECT_GE(booster->GetBurnTime(), 20.0f);
    EXPECT_LE(booster->GetBurnTime(), 60.0f);
    const float thrustToWeight = booster->thrustVector.Value().Magnitude() / part->mass.Value();
    EXPECT_NEAR(thrustToWeight, 2.0f, 0.2f);
    EXPECT_FLOAT_EQ(part->mass.Value(), booster->WetMass()) << "a full booster weighs its wet mass";
    // The cover that keeps a booster from lighting is its exhaust end (the body's bottom, over the nozzle): a
    // part joined below blocks it, one stacked on top does not.
    ASSERT_TRUE(booster->surfaceForCover);
    ASSERT_EQ(booster->surfaceForCover->surfaces().size(), 1u);
    EXPECT_EQ(booster->surfaceForCover->surfaces().front()->points,
              (std::vector<engine::Vector2>{{-0.5f, 0.5f}, {0.5f, 0.5f}}));
    EXPECT_FALSE(booster->surfaceForCover->attachmentSurfaces);
    ASSERT_TRUE(booster->heatHolder);
    EXPECT_EQ(booster->heatHolder->layer(), engine::Layers::Number("Flame Trigger"));
    for (PolygonCollider* collider : part->GetModules<PolygonCollider>())
        EXPECT_EQ(collider->ownEngineNozzle->sceneObject(), booster->heatHolder.Get());

    // Using the part primes it (a sandbox has the throttle upgrade); lit, it burns at full output.
    UsePartData use(nullptr, nullptr);
    part->onPartUsed.Invoke(use);
    EXPECT_TRUE(booster->boosterPrimed.Value());
    booster->Fire_Instantly();
    EXPECT_TRUE(booster->IsBurning());
    EXPECT_EQ(part->variablesModule->doubleVariables.GetVariable("throttle_Out")->Value(), 1.0);
}

TEST_F(BoosterRcsWheelTemplatesTest, TheThrusterBlockHasFourThrustersAQuarterTurnApart) {
    Part* part = Make("RCS Thruster_0_0");
    ASSERT_NE(part, nullptr);
    RcsModule* block = part->GetModules<RcsModule>().front();
    EXPECT_EQ(block->directionAngleThreshold, 45.0f);
    EXPECT_EQ(block->torqueAngleThreshold, 30.0f);
    EXPECT_EQ(block->thrust, 0.1f);
    EXPECT_EQ(block->ISP, 200.0f);
    ASSERT_TRUE(block->source);
    ASSERT_EQ(block->source->sources.size(), 1u);
    EXPECT_EQ(block->source->sources[0].resourceType->displayName.TranslatableName, "Liquid_Fuel");
    ASSERT_EQ(block->thrusters.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector2 a = block->thrusters[i].thrustNormal;
        const engine::Vector2 b = block->thrusters[(i + 1) % 4].thrustNormal;
        EXPECT_FLOAT_EQ(a.Magnitude(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Vector2::Dot(a, b), 0.0f) << "thruster " << i;
        EXPECT_GT(a.x * b.y - a.y * b.x, 0.0f) << "each a quarter turn on from the one before";
        ASSERT_TRUE(block->thrusters[i].effect);
    }
}

// A two-tonne rover on two template wheels, held on a 20° slope of Earth by nothing but its grip.
TEST_F(BoosterRcsWheelTemplatesTest, TwoWheelsDriveATwoTonneRoverUpATwentyDegreeSlopeOnEarth) {
    testing::SolarSystem system{
        {{"Earth", 315000.0, kEarthGravity, 30000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt}}};
    auto* view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
    view->SetViewLocation(Location(&system["Earth"], Double2(0.0, 315000.0), Double2()));

    auto* body = engine::SceneObject::Create("Rover")->AddComponent<engine::RigidBody>();
    body->SetMass(2.0f);
    body->SetPosition({0.0f, 0.5f});  // at the wheels' hubs: their pull does not turn it
    std::vector<WheelModule*> wheels;
    for (int i = 0; i < 2; ++i) {
        Part* part = Make("Rover Wheel_0_0");
        ASSERT_NE(part, nullptr);
        WheelModule* wheel = part->GetModules<WheelModule>().front();
        EXPECT_TRUE(wheel->sceneObject()->GetComponent<engine::CircleCollider>());
        EXPECT_EQ(wheel->sceneObject()->GetComponent<ColliderModule>()->impactTolerance,
                  ImpactTolerance::Wheel);
        wheel->SetRb2d(body);
        wheel->SetTurnAxis(1.0f);  // full drive, clockwise: up the slope to the right
        wheels.push_back(wheel);
    }
    // Along the slope (x), gravity pulls back with g sin 20° per tonne; the slope's normal is y.
    const float pullBack = 2.0f * kEarthGravity * std::sin(20.0f * std::numbers::pi_v<float> / 180.0f);
    for (int step = 0; step < 500; ++step) {
        body->AddForce({-pullBack, 0.0f});
        for (WheelModule* wheel : wheels) {
            const engine::Vector3 hub = wheel->transform()->position();
            wheel->ApplyTraction({0.0f, 1.0f}, body->velocity() * -1.0f, {hub.x, hub.y - 0.5f}, nullptr,
                                 kStep);
        }
        driver.Step();
    }
    EXPECT_GT(body->velocity().x, 0.5f) << "climbing after 10 s";
}

}  // namespace
}  // namespace Tavo
