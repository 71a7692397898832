/*
 * Runs the astronaut's own version of the aerodynamic step against a hand-wired astronaut with a
 * body, resources and a heat manager. Drag goes straight into the body's velocity, while heat goes
 * to the resources component, which stands as the heat module of the astronaut's box. The tests
 * call the step, the overheat handler and the collision handler directly, so they need neither a
 * real contact nor real heating.
 */
#include "src/world/aero/Aero_Astronaut.h"

#include "src/career/AstronautManager.h"

#include "src/world/WorldLocation.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;

// In physics mode, which the astronaut's own physics answers will give.
class SimulatedAstronautAero final : public Aero_Astronaut {
public:
    bool PhysicsMode() const override { return true; }
    // Gives the tests a public way into the physics update, so each call is exactly one step.
    void Step() { PhysicsUpdate(); }
};

// The links run both ways, astronaut to resources and back, astronaut to aero and back, and are
// all set here by hand. The aero component is disabled so that drag acts only when a test calls
// Step.
class Aero_AstronautTest : public ::testing::Test {
protected:
    Aero_AstronautTest() {
        auto* object = engine::SceneObject::Create("Astronaut");
        body = object->AddComponent<engine::RigidBody>();
        astronaut = object->AddComponent<Astronaut_EVA>();
        astronaut->rb2d = body;
        astronaut->location = object->AddComponent<WorldLocation>();
        resources = object->AddComponent<Astronaut_Resources>();
        resources->astronaut = astronaut;
        astronaut->resources = resources;
        aero = object->AddComponent<SimulatedAstronautAero>();
        aero->SetEnabled(false);
        aero->astronaut = astronaut;
        aero->heatManager = object->AddComponent<HeatManager>();
        astronaut->aero = aero;
    }

    engine::HeadlessDriver driver{0.02f};
    testing::SolarSystem system{testing::EarthAndMoon()};
    engine::RigidBody* body = nullptr;
    Astronaut_EVA* astronaut = nullptr;
    Astronaut_Resources* resources = nullptr;
    SimulatedAstronautAero* aero = nullptr;
};

TEST_F(Aero_AstronautTest, DragChangesTheVelocityByForceTimesStepTimesSevenTenthsWhateverTheMass) {
    Planet& earth = system["Earth"];
    const double density = earth.GetAtmosphericDensity(100.0);
    for (const float mass : {0.2f, 5.0f}) {
        body->SetMass(mass);
        // Body and location get the same velocity, and both are set again for each mass because
        // the previous Step has already slowed the body.
        body->SetVelocity({0, -100});
        astronaut->location->SetValue(
            Location(&earth, Double2(0.0, earth.Radius() + 100.0), Double2(0.0, -100.0)));
        aero->Step();
        // Falling feet first: the 0.9 m soles face the air.
        const float force = static_cast<float>(0.9 * 1.5 * 100.0 * 100.0 * density);
        // The force is 13500 × density, so the gain is 13500 × 0.02 × 0.7 = 189 × density. Mass
        // has no place in it, and 0.2 and 5 must give the same result.
        EXPECT_NEAR(body->velocity().y, -100.0f + force * 0.02f * 0.7f, 1e-3f) << mass;
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    }
}

TEST_F(Aero_AstronautTest, ItsBoxFacesTheFlowAndHeatsItsResources) {
    std::vector<DragSurface> surfaces;
    // With an unturned matrix the flow comes from above, so of the box's four edges just the top
    // one is returned, running left to right at the full 0.9 m width.
    aero->GetDragSurfaces(Matrix2x2(), surfaces);
    ASSERT_EQ(surfaces.size(), 1u) << "the head, for air from above";
    EXPECT_EQ(surfaces[0].line.start, Vector2(-0.45f, 1.8f));
    EXPECT_EQ(surfaces[0].line.end, Vector2(0.45f, 1.8f));
    EXPECT_EQ(surfaces[0].heatModule.Get(), resources);
}

TEST_F(Aero_AstronautTest, TheResourcesHeatAsTheLowestToleranceAndOverheatingKills) {
    EXPECT_EQ(resources->Name(), "");
    EXPECT_FALSE(resources->IsHeatShield());
    EXPECT_EQ(resources->HeatTolerance(), 400.0f);
    // Minus infinity marks a module that has not been heated, and -1 a module to which no step has
    // applied heat yet.
    EXPECT_EQ(resources->Temperature(), -INFINITY);
    EXPECT_EQ(resources->LastAppliedIndex(), -1);
    auto* roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
    auto entry = std::make_shared<Astronauts::Data>();
    entry->astronautName = "Ada";
    roster->state.astronauts.push_back(entry);
    // The roster and the astronaut share one entry, so the death can be read from the pointer kept
    // here.
    astronaut->astronaut = entry;
    resources->OnOverheat(true);
    EXPECT_FALSE(entry->alive) << "overheating kills";
    EXPECT_FALSE(astronaut->sceneObject()->activeSelf()) << "and takes the astronaut out";
    // Static like the other managers, so it is cleared before the roster object goes away.
    AstronautManager::main = nullptr;
}

TEST_F(Aero_AstronautTest, TouchingAnythingKeepsAnAstronautThatCannotGetUpDown) {
    body->SetAngularVelocity(10.0f);  // still tumbling
    astronaut->ragdollTime = 3.0f;
    // An empty collision will do, since the outcome here turns on the body's motion. Tumbling at
    // 10 puts the ragdoll time back from 3 to 0.
    aero->OnCollisionStay(engine::Collision{});
    EXPECT_EQ(astronaut->ragdollTime, 0.0f);

    body->SetAngularVelocity(0.0f);
    body->SetVelocity({});
    // Set again because the first contact zeroed it; with both velocities at zero the contact must
    // leave it alone.
    astronaut->ragdollTime = 3.0f;
    aero->OnCollisionStay(engine::Collision{});
    EXPECT_EQ(astronaut->ragdollTime, 3.0f) << "a still astronaut may get up";
}

}  // namespace
}  // namespace Tavo::World::Drag
