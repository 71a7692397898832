#include "engine/physics/Collider.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsBuilders.h"
#include "tests/engine/physics/PhysicsStep.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::Rect;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr float kStep = PhysicsStep::kStep;

const std::vector<Vector2> kLShape = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

}  // namespace

// Shapes live in their object's local space: position, turn, scale and mirroring all apply.
TEST_F(PhysicsStep, BoundsFollowTheObjectsTransform) {
    struct Placement {
        std::string name;
        Vector3 position;
        float turn;  // degrees about z
        Vector3 scale;
    };
    const Placement identity{"moved", {10, 0, 0}, 0, {1, 1, 1}};
    const Placement stretched{"scaled (2, 3)", {0, 0, 0}, 0, {2, 3, 1}};
    const Placement mirrored{"mirrored", {0, 0, 0}, 0, {-1, 1, 1}};
    const Placement turned{"turned 90", {0, 0, 0}, 90, {1, 1, 1}};
    struct Row {
        std::string shape;
        std::function<Collider*(SceneObject*)> make;
        Placement placement;
        Rect expected;
    };
    auto box = [](SceneObject* o) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize({2, 1});
        c->SetOffset({1, 0});
        return c;
    };
    auto circle = [](SceneObject* o) {
        auto* c = o->AddComponent<engine::CircleCollider>();
        c->SetOffset({1, 0});
        return c;
    };
    auto triangle = [](SceneObject* o) {
        auto* c = o->AddComponent<engine::PolygonOutlineCollider>();
        c->SetPoints({{0, 0}, {2, 0}, {0, 1}});
        return c;
    };
    auto chain = [](SceneObject* o) {
        auto* c = o->AddComponent<engine::EdgeCollider>();
        c->SetPoints({{0, 0}, {1, 1}, {3, 0}});
        return c;
    };
    const std::vector<Row> rows = {
        {"box", box, identity, Rect::MinMaxRect(10, -0.5f, 12, 0.5f)},
        {"box", box, stretched, Rect::MinMaxRect(0, -1.5f, 4, 1.5f)},
        {"box", box, mirrored, Rect::MinMaxRect(-2, -0.5f, 0, 0.5f)},
        {"box", box, turned, Rect::MinMaxRect(-0.5f, 0, 0.5f, 2)},
        {"circle", circle, identity, Rect::MinMaxRect(10.5f, -0.5f, 11.5f, 0.5f)},
        {"circle", circle, stretched, Rect::MinMaxRect(0.5f, -1.5f, 3.5f, 1.5f)},
        {"circle", circle, mirrored, Rect::MinMaxRect(-1.5f, -0.5f, -0.5f, 0.5f)},
        {"triangle", triangle, mirrored, Rect::MinMaxRect(-2, 0, 0, 1)},
        {"triangle", triangle, stretched, Rect::MinMaxRect(0, 0, 4, 3)},
        {"edge chain", chain, turned, Rect::MinMaxRect(-1, 0, 0, 3)},
    };
    for (const Row& row : rows) {
        SceneObject* object = SceneObject::Create(row.shape);
        object->transform()->SetPosition(row.placement.position);
        object->transform()->SetEulerAngles({0, 0, row.placement.turn});
        object->transform()->SetLocalScale(row.placement.scale);
        const Rect b = row.make(object)->bounds();
        const std::string context = row.shape + ", " + row.placement.name;
        EXPECT_NEAR(b.xMin(), row.expected.xMin(), 1e-5f) << context;
        EXPECT_NEAR(b.yMin(), row.expected.yMin(), 1e-5f) << context;
        EXPECT_NEAR(b.xMax(), row.expected.xMax(), 1e-5f) << context;
        EXPECT_NEAR(b.yMax(), row.expected.yMax(), 1e-5f) << context;
        engine::DestroyImmediate(object);
    }
}

// The physics shape is where the drawn one is, also for mirrored and stretched parts on a body.
TEST_F(PhysicsStep, MirroredAndScaledShapesSitWhereTheyAreDrawn) {
    struct Row {
        std::string name;
        Vector3 scale;
        Vector2 point;
        bool inside;
    };
    // The L spans x 0..3 along its foot and y 0..3 up its stem.
    const std::vector<Row> rows = {
        {"as drawn, in the foot", {1, 1, 1}, {2.5f, 0.5f}, true},
        {"as drawn, in the notch", {1, 1, 1}, {2, 2}, false},
        {"mirrored, in the foot", {-1, 1, 1}, {-2.5f, 0.5f}, true},
        {"mirrored, where the unmirrored foot was", {-1, 1, 1}, {2.5f, 0.5f}, false},
        {"doubled, far end of the foot", {2, 2, 1}, {5.5f, 1}, true},
        {"doubled, in the notch", {2, 2, 1}, {4, 4}, false},
        {"flipped upside down", {1, -1, 1}, {0.5f, -2.5f}, true},
    };
    for (const Row& row : rows) {
        SceneObject* rocket = SceneObject::Create("Rocket");
        rocket->AddComponent<RigidBody>();
        SceneObject* part = SceneObject::Create("Part", rocket->transform());
        part->transform()->SetLocalScale(row.scale);
        part->AddComponent<engine::PolygonOutlineCollider>()->SetPoints(kLShape);
        EXPECT_EQ(Physics::OverlapPoint(row.point) != nullptr, row.inside) << row.name;
        engine::DestroyImmediate(rocket);
    }
}

// A part moved on its rocket moves its collider with it, and the rocket's inertia follows.
TEST_F(PhysicsStep, ColliderFollowsItsObjectOnTheBody) {
    auto rocket = physics_test::MakeRocket(1, 1, {0, 0});
    BoxCollider* part = rocket.parts[0];
    const float inertiaBefore = rocket.body->inertia();
    Steps(1);
    part->transform()->SetLocalPosition({3, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(Physics::OverlapPoint({3, 0.5f}), part);
    EXPECT_EQ(Physics::OverlapPoint({0, 0.5f}), nullptr);
    EXPECT_GT(rocket.body->inertia(), inertiaBefore);  // the sheet now sits 3 m from the centre of mass
    EXPECT_EQ(part->attachedRigidBody(), rocket.body);
    // Moving the whole part holder counts too.
    rocket.partHolder->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics::OverlapPoint({-0.5f, 3}), part);
}

// The step writes a flying rocket's place back to its object every time; a part moved or re-layered by
// the game in between must still be seen, never hidden by those write-backs.
TEST_F(PhysicsStep, PartsChangedWhileTheRocketFliesAreFollowed) {
    struct Row {
        const char* name;
        void (*change)(physics_test::Rocket&);
        Vector2 where;  // of the first part's centre, relative to the rocket, afterwards
        int layer;
    };
    const Row rows[] = {
        {"nothing", [](physics_test::Rocket&) {}, {0, 0.5f}, 0},
        {"part moved",
         [](physics_test::Rocket& r) {
             r.parts[0]->transform()->SetLocalPosition({3, 0.5f, 0});
         },
         {3, 0.5f},
         0},
        {"holder turned",
         [](physics_test::Rocket& r) {
             r.partHolder->transform()->SetLocalEulerAngles({0, 0, 90});
         },
         {-0.5f, 0},
         0},
        {"part re-layered",
         [](physics_test::Rocket& r) { r.parts[0]->sceneObject()->SetLayer(8); },
         {0, 0.5f},
         8},
    };
    for (const Row& row : rows) {
        auto rocket = physics_test::MakeRocket(1, 1, {0, 0});
        rocket.body->SetVelocity({1, 0});
        Steps(3);
        row.change(rocket);
        Steps(2);
        const Vector3 at = rocket.object->transform()->position();
        ASSERT_GT(at.x, 0.05f) << row.name;  // it did fly
        const Vector2 point(at.x + row.where.x, at.y + row.where.y);
        EXPECT_EQ(Physics::OverlapPoint(point, engine::LayerMask::Of(row.layer)), rocket.parts[0])
            << row.name;
        engine::DestroyImmediate(rocket.object);
    }
}

// Colliders belong to the nearest body above them, whenever it comes and goes.
TEST_F(PhysicsStep, CollidersJoinAndLeaveBodies) {
    SceneObject* rocketA = SceneObject::Create("A");
    SceneObject* part = SceneObject::Create("Part", rocketA->transform());
    auto* collider = part->AddComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidBody(), nullptr);  // static until a body exists

    auto* bodyA = rocketA->AddComponent<RigidBody>();
    EXPECT_EQ(collider->attachedRigidBody(), bodyA);

    SceneObject* rocketB = SceneObject::Create("B");
    rocketB->transform()->SetPosition({20, 0, 0});
    auto* bodyB = rocketB->AddComponent<RigidBody>();
    part->transform()->SetParent(rocketB->transform(), false);  // merged into B
    Steps(1);
    EXPECT_EQ(collider->attachedRigidBody(), bodyB);
    EXPECT_EQ(Physics::OverlapPoint({20, 0}), collider);

    auto* nearer = part->AddComponent<RigidBody>();
    EXPECT_EQ(collider->attachedRigidBody(), nearer);
    engine::DestroyImmediate(nearer);
    EXPECT_EQ(collider->attachedRigidBody(), bodyB);
    engine::DestroyImmediate(bodyB);
    EXPECT_EQ(collider->attachedRigidBody(), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({20, 0}), collider);  // still there, as scenery
    (void)bodyA;
}

TEST_F(PhysicsStep, DisabledColliderLeavesTheWorld) {
    auto box = MakeBox({0, 0}, {2, 1});
    const float inertia = box.body->inertia();
    box.collider->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    EXPECT_FLOAT_EQ(box.body->inertia(), 0.0f);
    box.collider->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), box.collider);
    EXPECT_FLOAT_EQ(box.body->inertia(), inertia);
}

TEST_F(PhysicsStep, FrictionAndBouncinessShapeTheResponse) {
    struct Row {
        std::string name;
        float friction;
        float bounciness;
        Vector2 start;  // velocity
        std::function<bool(Vector2)> expect;
    };
    const std::vector<Row> rows = {
        {"no friction keeps sliding", 0.0f, 0.0f, {5, 0}, [](Vector2 v) { return v.x > 4.9f; }},
        {"friction stops the slide", 0.6f, 0.0f, {5, 0}, [](Vector2 v) { return v.x < 0.01f; }},
        {"no bounce stays down", 0.4f, 0.0f, {0, -6}, [](Vector2 v) { return v.y < 0.5f; }},
        {"full bounce comes back up", 0.4f, 1.0f, {0, -6}, [](Vector2 v) { return v.y > 4.0f; }},
    };
    for (const Row& row : rows) {
        auto* ground = MakeGround(0.0f, 400.0f);
        ground->SetFriction(row.friction);
        ground->SetBounciness(row.bounciness);
        // Flat, so that a hard stop does not tip it over.
        auto box = MakeBox({0, row.start.y < 0 ? 0.35f : 0.25f}, {2, 0.5f});
        box.collider->SetFriction(row.friction);
        box.collider->SetBounciness(row.bounciness);
        box.object->AddComponent<physics_test::Gravity>(box.body);
        box.body->SetVelocity(row.start);
        Steps(row.start.y < 0 ? 3 : 100);
        EXPECT_TRUE(row.expect(box.body->velocity()))
            << row.name << ": v = (" << box.body->velocity().x << ", " << box.body->velocity().y << ")";
        engine::DestroyImmediate(box.object);
        engine::DestroyImmediate(ground->sceneObject());
    }
}

// Ground sampled from a big planet is almost flat: its edges turn by about a thousandth of a radian, which
// a float's dot product can't tell apart. A box at rest on it, turned by about as much, must stay on it.
TEST_F(PhysicsStep, ABoxRestsOnNearlyFlatGround) {
    // A terrain strip over a 315 km planet, as the game builds it: the surface falls 1.2 mm per metre.
    const std::vector<Vector2> outline = {
        {370.7648f, 25.9818f}, {366.5989f, 25.9867f},  {360.3501f, 25.9939f}, {356.1842f, 25.9986f},
        {349.9353f, 26.0056f}, {338.8272f, -9973.99f}, {358.9955f, -9974.01f}};
    struct Case {
        float x;        // the box's centre along the strip
        float degrees;  // its turn
    };
    const Case cases[] = {{365.0347f, -0.0634f}, {365.0347f, -0.068f}, {365.0347f, -0.071f},
                          {365.0347f, 0.0f},     {358.0f, -0.066f},    {352.0f, -0.064f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", turn " << c.degrees);
        const float surface = 25.9939f - 0.00115f * (c.x - 360.3501f);
        const float rest = surface + 0.515f;  // half a side above, plus both shapes' skins less the slop
        physics_test::BoxBody box = MakeBox({c.x, rest});
        box.body->SetRotation(c.degrees);
        box.object->AddComponent<physics_test::Gravity>(box.body);
        // Made after the box, as strips are made for the objects that need them.
        SceneObject* ground = SceneObject::Create("Collider");
        ground->AddComponent<engine::PolygonOutlineCollider>()->SetPoints(outline);
        Steps(100);
        EXPECT_NEAR(box.object->transform()->position().y, rest, 0.02f);
        engine::Destroy(box.object);
        engine::Destroy(ground);
        Steps(1);
    }
}
