// The astronaut's template and where it finds the ground under it.
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "tests/world/SolarSystemFixture.h"

#include "src/app/GeneratedAssets.h"
#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/aero/Aero_Astronaut.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world_base/Planet.h"

#include "engine/audio/AudioFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo::World {
namespace {

constexpr float kStep = 0.02f;

// Loads the real template file and checks the wiring between its parts. A failed ASSERT ends the
// test where a later line would follow a null pointer; the EXPECT checks carry on, so one run can
// report several broken links.
TEST(AstronautTemplateTest, LoadsWithEveryPartWired) {
    engine::HeadlessDriver driver{kStep};
    engine::PhysicsFields::Register();
    engine::RenderFields::Register();
    engine::AudioFields::Register();
    WorldFields::Register();
    GeneratedAssets::AddResourceRoot();  // the body's and the flames' pictures
    engine::SceneObject* root = engine::TemplateLoader::LoadFile(
        engine::Resources::root() / "World/Astronaut.template.json", "Astronaut.template.json", "Astronaut");
    ASSERT_NE(root, nullptr);
    const auto* eva = root->GetComponent<Astronaut_EVA>();
    ASSERT_NE(eva, nullptr);
    EXPECT_TRUE(eva->location && eva->resources && eva->physics && eva->arrowkeys && eva->stats && eva->rb2d);
    EXPECT_TRUE(eva->mapIcon && eva->sprite);
    ASSERT_TRUE(eva->aero);
    // Being set is not enough for the back references: each must lead to this same astronaut,
    // since a link to another instance would still pass a plain null check.
    EXPECT_EQ(eva->aero->astronaut.Get(), eva);
    EXPECT_EQ(eva->resources->astronaut.Get(), eva);
    EXPECT_GT(eva->resources->Fuel_DeltaV, 0.0);

    const engine::Ref<MoveModule> thrusters[] = {eva->thruster_Left,      eva->thruster_Right,
                                                 eva->thruster_Up_Left,   eva->thruster_Up_Right,
                                                 eva->thruster_Down_Left, eva->thruster_Down_Right};
    for (const auto& thruster : thrusters) {
        ASSERT_TRUE(thruster);
        // Each thruster needs an object of its own, because its place and angle come from that
        // object's transform.
        EXPECT_NE(thruster->sceneObject(), eva->sceneObject());
        // The facing mirrors the sprite; a mirrored thruster would push the wrong way.
        for (const engine::Transform* up = thruster->transform(); up; up = up->parent())
            EXPECT_NE(up, eva->sprite.Get()) << thruster->sceneObject()->name();
    }
    ASSERT_NE(eva->sprite->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(eva->sprite->GetComponent<engine::SpriteRenderer>()->sprite());
    // Walking and jumping are stronger where the pull is stronger.
    for (const engine::FloatCurve* curve :
         {&eva->jumpVelocity, &eva->maxSpeed, &eva->runAcceleration, &eva->stopAcceleration})
        EXPECT_GT(curve->Evaluate(1.0f), curve->Evaluate(0.0f));

    // The mask must hold both kinds of ground, terrain and parts, and leave out the astronaut's
    // own layer, or a search for the ground could find the astronaut itself.
    const engine::LayerMask mask = eva->CollisionMask();
    EXPECT_TRUE(mask.Contains(engine::Layers::Number("Default")));
    EXPECT_TRUE(mask.Contains(engine::Layers::Number("Celestial Body")));
    EXPECT_FALSE(mask.Contains(engine::Layers::Number("Astronaut")));

    const auto* body = eva->sceneObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(body, nullptr);
    // The step test's fixture builds its collider by hand with this same size, so a change in the
    // template has to be carried over there.
    EXPECT_FLOAT_EQ(body->size().x, 0.9f);
    EXPECT_FLOAT_EQ(body->size().y, 1.8f);
    // Standing holds the feet on the ground; a collider reaching down to them would touch the ground's
    // colliders and be pushed up off it, out of standing, every step.
    EXPECT_GT(body->offset().y - body->size().y / 2, 0.02f) << "Box2D's contact skin";
    EXPECT_NE(eva->sceneObject()->GetComponent<MapAstronaut>(), nullptr);
}

// A flat Earth with the scene's origin on its surface at the top.
class AstronautGroundTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so earth() can be used here. With the offset at
    // (0, 100000), local y reads directly as height above the terrain: local y 2 is radius 100002.
    AstronautGroundTest() {
        WorldFields::Register();
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        WorldView::main = view;
        view->positionOffset.SetValue(Double2(0, earth().Radius()));
    }
    // The pointer is static and outlives the fixture, so it is cleared lest the next test reach
    // this one's view.
    ~AstronautGroundTest() override { WorldView::main = nullptr; }

    Planet& earth() { return planets["Earth"]; }
    Location At(double height) const {
        Planet& planet = planets["Earth"];
        return Location(&planet, {0, planet.Radius() + height}, {});
    }
    // A flat slab whose top lies `top` metres above the terrain, on `layer`.
    void Slab(float top, int layer) {
        engine::SceneObject* object = engine::SceneObject::Create("Part");
        object->SetLayer(layer);
        // The box is 0.2 thick and centred on the object, so a top of 2 puts the centre at 1.9 and
        // the slab from 1.8 to 2.0.
        object->transform()->SetPosition({0, top - 0.1f, 0});
        auto* body = object->AddComponent<engine::RigidBody>();
        body->SetBodyType(engine::RigidBodyType::Static);
        // Four metres wide, it reaches from -2 to 2 and so lies under the points At gives, which
        // are at x 0.
        object->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f});
    }

    // Declared first, so the driver exists before the planets and before the objects the
    // constructor makes.
    engine::HeadlessDriver driver{kStep};
    testing::SolarSystem planets{{testing::BareBody("Earth", 100000.0)}};
    WorldView* view = nullptr;
    const engine::LayerMask ground = engine::LayerMask::FromNames({"Default", "Celestial Body"});
};

TEST_F(AstronautGroundTest, BareTerrainIsTheGround) {
    const Astronaut_EVA::Ground found = Astronaut_EVA::GetGroundRadius(At(3), ground);
    // The terrain's radius must come back exactly as the planet states it; the slab's top passes
    // through float positions, so that test allows a millimetre.
    EXPECT_DOUBLE_EQ(found.radius, earth().Radius());
    EXPECT_NEAR(found.angle, 0.0, 1e-6);  // along the surface at the top of the planet
}

TEST_F(AstronautGroundTest, APartAboveTheTerrainIsTheGround) {
    Slab(2, engine::Layers::Number("Default"));
    // The slab is new, so a physics step comes before the ground is searched for.
    driver.Step();
    // The start is half a metre above the slab's top, which puts the slab between the astronaut
    // and the terrain.
    const Astronaut_EVA::Ground found = Astronaut_EVA::GetGroundRadius(At(2.5), ground);
    EXPECT_NEAR(found.radius, earth().Radius() + 2, 1e-3);
    EXPECT_NEAR(found.angle, 0.0, 1e-6);
}

// The same slab and the same start as in the test above, with just the layer changed, so the layer
// alone decides. The step matters here too: a slab that physics did not yet know would be missed
// whatever its layer.
TEST_F(AstronautGroundTest, APartOnALayerTheRayIgnoresIsNotTheGround) {
    Slab(2, engine::Layers::Number("Astronaut"));
    driver.Step();
    EXPECT_DOUBLE_EQ(Astronaut_EVA::GetGroundRadius(At(2.5), ground).radius, earth().Radius());
}

}  // namespace
}  // namespace Tavo::World
