#include "engine/physics/RigidBody.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "tests/engine/physics/PhysicsBuilders.h"
#include "tests/engine/physics/PhysicsStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

using engine::BoxCollider;
using engine::Collider;
using engine::RigidBody;
using engine::RigidBodyType;
using engine::SceneObject;
using engine::Vector2;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kStep = PhysicsStep::kStep;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Inertia: the solid shapes as one uniform sheet about the game's centre of mass, scaled to the game's mass.
TEST_F(PhysicsStep, InertiaIsTheShapesScaledToTheGamesMass) {
    struct Row {
        std::string name;
        float mass;
        Vector2 center;
        float expected;
    };
    // A 2 x 1 box centred at the origin, with a circle of radius 0.5 at (3, 0) added for the later rows.
    const float boxSheet = 2.0f;
    const float circleSheet = std::numbers::pi_v<float> * 0.25f;
    const float boxAboutOrigin = boxSheet * (4.0f + 1.0f) / 12.0f;
    const float circleAboutOrigin = circleSheet * (0.5f * 0.25f + 9.0f);
    const std::vector<Row> boxRows = {
        {"unit mass at the centre", 1.0f, {0, 0}, (4.0f + 1.0f) / 12.0f},
        {"ten tonnes", 10.0f, {0, 0}, 10.0f * 5.0f / 12.0f},
        {"centre moved off the shape's middle", 10.0f, {0.5f, 0}, 10.0f * (5.0f / 12.0f + 0.25f)},
    };
    SceneObject* object = SceneObject::Create("Body");
    auto* body = object->AddComponent<RigidBody>();
    object->AddComponent<BoxCollider>()->SetSize({2, 1});
    for (const Row& row : boxRows) {
        body->SetMass(row.mass);
        body->SetCenterOfMass(row.center);
        EXPECT_NEAR(body->inertia(), row.expected, 1e-4f * row.expected) << row.name;
    }

    auto* circle = object->AddComponent<engine::CircleCollider>();
    circle->SetOffset({3, 0});
    const float sheet = boxSheet + circleSheet;
    const Vector2 centroid(3.0f * circleSheet / sheet, 0.0f);
    const float aboutCentroid = boxAboutOrigin + circleAboutOrigin - sheet * centroid.x * centroid.x;
    const std::vector<Row> pairRows = {
        {"box and circle, centre at their centroid", 6.0f, centroid, 6.0f / sheet * aboutCentroid},
        {"box and circle, centre at the origin",
         6.0f,
         {0, 0},
         6.0f / sheet * (boxAboutOrigin + circleAboutOrigin)},
    };
    for (const Row& row : pairRows) {
        body->SetMass(row.mass);
        body->SetCenterOfMass(row.center);
        EXPECT_NEAR(body->inertia(), row.expected, 1e-4f * row.expected) << row.name;
    }
    // Colliders never move the mass or its centre; they only reshape the inertia.
    EXPECT_FLOAT_EQ(body->mass(), 6.0f);
    EXPECT_FLOAT_EQ(body->centerOfMass().x, 0.0f);
}

TEST_F(PhysicsStep, TriggersAndEdgesAddNoInertia) {
    SceneObject* object = SceneObject::Create("Body");
    auto* body = object->AddComponent<RigidBody>();
    object->AddComponent<BoxCollider>()->SetSize({2, 1});
    const float solidOnly = body->inertia();
    auto* trigger = object->AddComponent<BoxCollider>();
    trigger->SetSize({10, 10});
    trigger->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(body->inertia(), solidOnly);
    trigger->SetIsTrigger(false);
    EXPECT_GT(body->inertia(), solidOnly);
}

// A concave outline weighs like the sum of its convex parts: an L of a 3 x 1 and a 1 x 2 rectangle.
TEST_F(PhysicsStep, ConcaveOutlineInertiaMatchesItsRectangles) {
    SceneObject* object = SceneObject::Create("Body");
    auto* body = object->AddComponent<RigidBody>();
    object->AddComponent<engine::PolygonOutlineCollider>()->SetPoints(
        {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    body->SetMass(5.0f);
    // About the origin: rectangle [0,3]x[0,1] and rectangle [0,1]x[1,3].
    auto aboutOrigin = [](float x0, float x1, float y0, float y1) {
        return (x1 - x0) * (y1 - y0) * ((x1 * x1 + x1 * x0 + x0 * x0) + (y1 * y1 + y1 * y0 + y0 * y0)) / 3.0f;
    };
    const float sheet = aboutOrigin(0, 3, 0, 1) + aboutOrigin(0, 1, 1, 3);
    EXPECT_NEAR(body->inertia(), 5.0f / 5.0f * sheet, 1e-3f);
}

// Linear: J / m. Angular: (r x J) / I about the centre of mass, in degrees per second.
TEST_F(PhysicsStep, ImpulseAtAPointGivesLinearAndAngularVelocity) {
    struct Row {
        std::string name;
        float mass;
        Vector2 center;  // local centre of mass
        float rotation;  // of the body, degrees
        Vector2 impulse;
        Vector2 arm;  // application point relative to the body origin, world axes
    };
    const std::vector<Row> rows = {
        {"through the centre: no spin", 2.0f, {0, 0}, 0.0f, {4, 0}, {0, 0}},
        {"above the centre, pushing right: clockwise", 2.0f, {0, 0}, 0.0f, {4, 0}, {0, 0.5f}},
        {"right of the centre, pushing up: counter-clockwise", 3.0f, {0, 0}, 0.0f, {0, 6}, {1, 0}},
        {"centre of mass off the middle", 2.0f, {0.5f, 0}, 0.0f, {0, 2}, {1, 0}},
        {"heavy body, slanted push", 500.0f, {0, 0}, 0.0f, {300, -200}, {0.8f, 0.4f}},
        {"turned body", 2.0f, {0.5f, 0}, 90.0f, {3, 0}, {0, 1}},
    };
    for (const Row& row : rows) {
        SceneObject* object = SceneObject::Create(row.name);
        auto* body = object->AddComponent<RigidBody>();
        object->AddComponent<BoxCollider>()->SetSize({2, 1});
        body->SetMass(row.mass);
        body->SetCenterOfMass(row.center);
        body->SetRotation(row.rotation);
        const Vector2 worldCenter = body->worldCenterOfMass();
        const float inertia = row.mass * ((4.0f + 1.0f) / 12.0f + row.center.x * row.center.x);
        body->AddImpulseAtPosition(row.impulse, row.arm);

        const Vector2 v = body->velocity();
        EXPECT_NEAR(v.x, row.impulse.x / row.mass, 1e-4f) << row.name;
        EXPECT_NEAR(v.y, row.impulse.y / row.mass, 1e-4f) << row.name;
        const float expectedSpin = Cross(row.arm - worldCenter, row.impulse) / inertia * kRadToDeg;
        EXPECT_NEAR(body->angularVelocity(), expectedSpin, 1e-3f * (1.0f + std::fabs(expectedSpin)))
            << row.name;
        engine::Destroy(object);
    }
}

TEST_F(PhysicsStep, ForceActsForOneStep) {
    auto box = MakeBox({0, 0}, {1, 1}, 4.0f);
    box.body->AddForceAtPosition({8, 0}, {0, 0.5f});
    EXPECT_FLOAT_EQ(box.body->velocity().x, 0.0f);  // not until the step
    Steps(1);
    EXPECT_NEAR(box.body->velocity().x, 8.0f / 4.0f * kStep, 1e-5f);
    const float inertia = 4.0f / 6.0f;
    EXPECT_NEAR(box.body->angularVelocity(), -0.5f * 8.0f / inertia * kStep * kRadToDeg, 1e-3f);
    const float vx = box.body->velocity().x;
    Steps(1);
    EXPECT_FLOAT_EQ(box.body->velocity().x, vx);  // the force was used up
}

TEST_F(PhysicsStep, StepMovesTheObjectAndTurnsIt) {
    auto box = MakeBox({1, 2});
    box.body->SetVelocity({3, -1});
    box.body->SetAngularVelocity(90.0f);
    Steps(10);
    const engine::Vector3 p = box.object->transform()->position();
    EXPECT_NEAR(p.x, 1.0f + 3.0f * 0.2f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f - 1.0f * 0.2f, 1e-4f);
    EXPECT_NEAR(box.object->transform()->rotation().ZAngle(), 18.0f, 1e-3f);
    EXPECT_NEAR(box.body->rotation(), 18.0f, 1e-3f);
}

// The parent of a body's object moving drags the body along: the simulation follows the scene.
TEST_F(PhysicsStep, MovingTheObjectTeleportsTheBody) {
    auto box = MakeBox({0, 0});
    box.body->SetVelocity({1, 0});
    Steps(1);
    box.object->transform()->SetPosition({50, 7, 0});
    box.object->transform()->SetEulerAngles({0, 0, 45});
    Steps(1);
    EXPECT_NEAR(box.body->position().x, 50.0f + kStep, 1e-4f);
    EXPECT_NEAR(box.body->position().y, 7.0f, 1e-4f);
    EXPECT_NEAR(box.body->rotation(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box.body->velocity().x, 1.0f);
}

// What moves a body's object from above is followed too: a plain object carrying it, or another body whose
// own step moved the object this body rides on.
TEST_F(PhysicsStep, BodiesFollowTheObjectsAboveThem) {
    SceneObject* carrier = SceneObject::Create("Carrier");
    auto riding = MakeBox({0, 0}, {1, 1}, 1.0f, 0, "Riding");
    riding.object->transform()->SetParent(carrier->transform());
    auto outer = MakeBox({10, 0}, {1, 1}, 1.0f, 0, "Outer");
    auto inner = MakeBox({10, 5}, {1, 1}, 1.0f, 0, "Inner");
    inner.object->transform()->SetParent(outer.object->transform());
    outer.body->SetVelocity({2, 0});
    Steps(3);
    // A query matches the world to the scene first.
    const float moved = 10.0f + 3.0f * 2.0f * kStep;
    EXPECT_EQ(engine::Physics::OverlapPoint({moved + 0.45f, 5.0f}), inner.collider);
    EXPECT_NEAR(inner.body->position().x, moved, 1e-4f);
    EXPECT_FLOAT_EQ(inner.body->velocity().x, 0.0f);  // taken along, not pushed

    carrier->transform()->SetPosition({0, 30, 0});
    Steps(1);
    EXPECT_NEAR(riding.body->position().y, 30.0f, 1e-4f);
    carrier->transform()->SetLocalScale({2, 2, 1});
    Steps(1);
    EXPECT_EQ(engine::Physics::OverlapPoint({0.9f, 30.0f}), riding.collider);  // the shape grew with it
}

// Written back after each step, the object keeps the depth its transform gives, to the bit (a zero depth
// under a positive depth scale comes out as +0, as from the world matrix), turned and scaled any way.
TEST_F(PhysicsStep, WriteBackKeepsTheDepthAsTheTransformGivesIt) {
    struct Row {
        float z;
        engine::Vector3 scale;
        float degrees;
        float spin;  // degrees per second
    };
    // A depth of -0 survives only some mirrorings and turns (the last row keeps it, turning clockwise).
    const Row rows[] = {
        {-0.0f, {1, 1, 1}, 0.0f, 40.0f},      {0.0f, {1, 1, 1}, 170.0f, 40.0f},
        {-0.0f, {-1, 2, 1}, -100.0f, 40.0f},  {-0.0f, {1, 1, -1}, 30.0f, 40.0f},
        {0.0f, {-1, -1, -2}, 200.0f, -40.0f}, {3.5f, {2, 2, 2}, 45.0f, 40.0f},
        {-2.0f, {1, 1, -1}, -170.0f, 40.0f},  {-0.0f, {1, 1, 0.0f}, 90.0f, 40.0f},
        {-0.0f, {1, -1, -1}, -0.0f, -40.0f},
    };
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    engine::Transform* reference = SceneObject::Create("Reference")->transform();
    bool keptNegativeZero = false;
    for (const Row& row : rows) {
        // Placed before the body enters the world, which takes the pose as it is then.
        SceneObject* object = SceneObject::Create("Box");
        engine::Transform* t = object->transform();
        const float half = row.degrees / kRadToDeg * 0.5f;
        t->SetLocalPositionAndRotation({1, 2, row.z},
                                       engine::Quaternion(0, 0, std::sin(half), std::cos(half)));
        t->SetLocalScale(row.scale);
        auto* body = object->AddComponent<RigidBody>();
        object->AddComponent<BoxCollider>()->SetSize({1, 1});
        body->SetVelocity({1, -1});
        body->SetAngularVelocity(row.spin);
        reference->SetLocalScale(row.scale);
        // The depth a root with these local values has in the world.
        const auto worldDepth = [&](float z) {
            reference->SetLocalPositionAndRotation({t->localPosition().x, t->localPosition().y, z},
                                                   t->localRotation());
            return reference->position().z;
        };
        float expected = worldDepth(row.z);
        for (int step = 0; step < 3; ++step) {
            Steps(1);
            EXPECT_EQ(bits(t->localPosition().z), bits(expected))
                << row.z << " " << row.degrees << " " << step;
            expected = worldDepth(t->localPosition().z);
        }
        keptNegativeZero = keptNegativeZero || std::signbit(t->localPosition().z);
        engine::DestroyImmediate(object);
    }
    EXPECT_TRUE(keptNegativeZero);
}

TEST_F(PhysicsStep, SetPositionAndRotationMoveTheObjectAtOnce) {
    auto box = MakeBox({0, 0});
    box.body->SetPosition({-4, 9});
    box.body->SetRotation(30.0f);
    EXPECT_FLOAT_EQ(box.object->transform()->position().x, -4.0f);
    EXPECT_FLOAT_EQ(box.object->transform()->position().y, 9.0f);
    EXPECT_NEAR(box.object->transform()->rotation().ZAngle(), 30.0f, 1e-3f);
    // The body frame: turned and moved, never scaled. The same while the body is out of the world.
    for (bool inWorld : {true, false}) {
        box.object->SetActive(inWorld);
        const Vector2 p = box.body->GetWorldPoint({2, 0});
        EXPECT_NEAR(p.x, -4.0f + 2.0f * std::cos(30.0f / kRadToDeg), 1e-4f) << inWorld;
        EXPECT_NEAR(p.y, 9.0f + 2.0f * std::sin(30.0f / kRadToDeg), 1e-4f) << inWorld;
    }
    Steps(1);
    EXPECT_FLOAT_EQ(box.body->position().x, -4.0f);
    EXPECT_NEAR(box.body->rotation(), 30.0f, 1e-3f);
}

// Off rails and on: a body that is not simulated keeps its colliders but neither moves nor touches.
TEST_F(PhysicsStep, NonSimulatedBodyKeepsItsCollidersAndStaysPut) {
    MakeGround(0.0f);
    auto box = MakeBox({0, 0.5f});
    box.body->SetSimulated(false);
    box.body->SetVelocity({5, 0});
    box.body->SetAngularVelocity(40.0f);
    box.body->AddForce({100, 0});
    box.body->AddImpulse({100, 0});
    Steps(5);
    EXPECT_FLOAT_EQ(box.object->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(box.body->rotation(), 0.0f);
    EXPECT_EQ(box.collider->attachedRigidBody(), box.body);
    Collider* contacts[4];
    EXPECT_EQ(box.body->GetContacts(contacts), 0);
    EXPECT_EQ(engine::Physics::OverlapPoint({0, 0.5f}), nullptr);

    box.body->SetSimulated(true);
    EXPECT_FLOAT_EQ(box.body->velocity().x, 5.0f);  // pushes given meanwhile were not kept
    Steps(1);
    EXPECT_GT(box.object->transform()->position().x, 0.0f);  // the velocity it was given now moves it
    ASSERT_EQ(box.body->GetContacts(contacts), 1);
}

TEST_F(PhysicsStep, BodyTypesMoveAsTheirKind) {
    struct Row {
        RigidBodyType type;
        bool movesByVelocity;
        bool takesForces;
    };
    const Row rows[] = {
        {RigidBodyType::Dynamic, true, true},
        {RigidBodyType::Kinematic, true, false},
        {RigidBodyType::Static, false, false},
    };
    for (const Row& row : rows) {
        auto box = MakeBox({0, 100});
        box.body->SetBodyType(row.type);
        box.body->SetVelocity({2, 0});
        Steps(1);
        const float moved = box.body->position().x;
        EXPECT_EQ(moved > 0.0f, row.movesByVelocity) << static_cast<int>(row.type);
        box.body->SetVelocity({0, 0});
        box.body->AddImpulse({0, 3});
        EXPECT_EQ(box.body->velocity().y > 0.0f, row.takesForces) << static_cast<int>(row.type);
        engine::Destroy(box.object);
        Steps(1);
    }
}

// Box2D moves a body at most 2 m per step; faster bodies split the step instead of being slowed.
TEST_F(PhysicsStep, FastBodiesKeepTheirSpeed) {
    const float speeds[] = {50.0f, 150.0f, 400.0f, 700.0f};
    for (float speed : speeds) {
        auto box = MakeBox({0, 200});
        box.body->SetVelocity({speed, 0});
        box.body->SetAngularVelocity(6000.0f);  // 2.1 rad a step, over Box2D's 1.57
        Steps(1);
        EXPECT_FLOAT_EQ(box.body->velocity().x, speed) << speed;
        EXPECT_NEAR(box.body->position().x, speed * kStep, 1e-3f * speed) << speed;
        EXPECT_NEAR(box.body->angularVelocity(), 6000.0f, 0.5f) << speed;
        EXPECT_NEAR(box.body->rotation(), 6000.0f * kStep, 0.1f) << speed;
        engine::Destroy(box.object);
        Steps(1);
    }
}

TEST_F(PhysicsStep, InactiveBodyLeavesTheWorldAndComesBackWithItsVelocity) {
    auto box = MakeBox({0, 0});
    box.body->SetVelocity({1, 2});
    box.object->SetActive(false);
    EXPECT_EQ(engine::Physics::OverlapPoint({0, 0}), nullptr);
    Steps(3);
    EXPECT_FLOAT_EQ(box.object->transform()->position().x, 0.0f);
    box.object->SetActive(true);
    EXPECT_EQ(engine::Physics::OverlapPoint({0, 0}), box.collider);
    EXPECT_FLOAT_EQ(box.body->velocity().y, 2.0f);
}

TEST_F(PhysicsStep, PointVelocityAddsTheSpin) {
    auto box = MakeBox({0, 0});
    box.body->SetVelocity({1, 0});
    box.body->SetAngularVelocity(kRadToDeg);  // 1 rad/s
    const Vector2 v = box.body->GetPointVelocity({0, 2});
    EXPECT_NEAR(v.x, 1.0f - 2.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
}

// The rocket's "touching the ground" test reads the body's contacts into a small array.
TEST_F(PhysicsStep, ContactsListSolidNeighboursOnceUpToTheArraySize) {
    MakeGround(0.0f, 100.0f, 1, "Ground");
    auto box = MakeBox({0, 0.49f}, {1, 1});
    box.object->AddComponent<BoxCollider>()->SetOffset({0.5f, 0});  // a second collider on the same ground
    auto* trigger = MakeGround(0.6f, 5.0f, 0, "Trigger");
    trigger->SetIsTrigger(true);
    auto neighbour = MakeBox({1.5f, 0.49f}, {1, 1}, 1.0f, 0, "Neighbour");
    Steps(2);

    Collider* contacts[5] = {};
    const int count = box.body->GetContacts(contacts);
    ASSERT_EQ(count, 2);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(contacts[i]->sceneObject()->name());
    EXPECT_NE(std::find(names.begin(), names.end(), "Ground"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Neighbour"), names.end());
    Collider* one[1] = {};
    EXPECT_EQ(box.body->GetContacts(one), 1);
    (void)neighbour;
}
