#include "engine/physics/PhysicsCallbacks.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/engine/physics/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using engine::Collider;
using engine::Collision;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector2;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr float kStep = 0.02f;

struct Entry {
    std::string kind;
    std::string self;
    std::string other;
    long frame;
    Vector2 normal;  // of the first contact point
    Vector2 relativeVelocity;
    size_t points;
    std::vector<Vector2> at;
    bool otherHasBody;
};

// Records every callback its object's colliders get.
struct ContactLog final : engine::Behaviour, engine::PhysicsCallbacks {
    std::vector<Entry>* log;
    std::function<void(const std::string& kind)> onEvent;
    explicit ContactLog(std::vector<Entry>* out) : log(out) {}

    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(Collider& other) override { AddTrigger("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { AddTrigger("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { AddTrigger("trigger exit", other); }

    void Add(const std::string& kind, const Collision& c) {
        Entry e{kind,
                c.collider->sceneObject()->name(),
                c.otherCollider->sceneObject()->name(),
                static_cast<long>(engine::Time::frameCount()),
                {},
                c.relativeVelocity,
                c.contacts.size(),
                {},
                c.otherRigidBody != nullptr};
        if (!c.contacts.empty()) e.normal = c.contacts[0].normal;
        for (const auto& p : c.contacts) e.at.push_back(p.point);
        log->push_back(e);
        if (onEvent) onEvent(kind);
    }
    void AddTrigger(const std::string& kind, Collider& other) {
        log->push_back({kind,
                        sceneObject()->name(),
                        other.sceneObject()->name(),
                        static_cast<long>(engine::Time::frameCount()),
                        {},
                        {},
                        0,
                        {},
                        false});
        if (onEvent) onEvent(kind);
    }
};

std::vector<Entry> Of(const std::vector<Entry>& log, const std::string& kind, const std::string& self) {
    std::vector<Entry> out;
    for (const Entry& e : log)
        if (e.kind == kind && e.self == self) out.push_back(e);
    return out;
}

class ContactCallbacks : public ::testing::Test {
protected:
    std::vector<Entry> log;  // before the driver: receivers write into it until the engine is gone
    engine::HeadlessDriver driver{kStep};
    void Steps(int n) {
        for (int i = 0; i < n; ++i) driver.Step(kStep);
    }
    ContactLog* Watch(SceneObject* object) { return object->AddComponent<ContactLog>(&log); }
};

}  // namespace

// What the part collision code reads: the normal towards the receiver and the other side's velocity
// relative to it, taken before the impact is resolved.
TEST_F(ContactCallbacks, EnterReportsNormalAndRelativeVelocityOfABoxDroppedOnGround) {
    const Vector2 velocities[] = {{0, -5}, {0, -12}, {3, -4}, {-6, -1}, {0, -40}};
    for (const Vector2 v : velocities) {
        log.clear();
        auto* ground = MakeGround(0.0f);
        Watch(ground->sceneObject());
        auto box = MakeBox({0, 0.53f});
        Watch(box.object);
        box.body->SetVelocity(v);
        Steps(2);
        const auto boxEnter = Of(log, "enter", "Box");
        const auto groundEnter = Of(log, "enter", "Ground");
        ASSERT_EQ(boxEnter.size(), 1u) << v.x << ", " << v.y;
        ASSERT_EQ(groundEnter.size(), 1u) << v.x << ", " << v.y;
        const Entry& b = boxEnter[0];
        EXPECT_EQ(b.other, "Ground");
        EXPECT_FALSE(b.otherHasBody);
        EXPECT_NEAR(b.normal.x, 0.0f, 1e-4f) << v.y;
        EXPECT_NEAR(b.normal.y, 1.0f, 1e-4f) << v.y;
        EXPECT_NEAR(b.relativeVelocity.x, -v.x, 1e-3f) << v.x;
        EXPECT_NEAR(b.relativeVelocity.y, -v.y, 1e-3f) << v.y;
        EXPECT_EQ(b.points, 2u);
        for (const Vector2 p : b.at) EXPECT_NEAR(p.y, 0.0f, 0.03f) << v.y;
        const Entry& g = groundEnter[0];
        EXPECT_NEAR(g.normal.y, -1.0f, 1e-4f);
        EXPECT_NEAR(g.relativeVelocity.y, v.y, 1e-3f);
        EXPECT_TRUE(g.otherHasBody);
        engine::DestroyImmediate(box.object);
        engine::DestroyImmediate(ground->sceneObject());
    }
}

TEST_F(ContactCallbacks, ContactEntersOnceStaysEveryStepAndExitsOnce) {
    auto* ground = MakeGround(0.0f);
    Watch(ground->sceneObject());
    auto box = MakeBox({0, 0.5f});
    Watch(box.object);
    // A receiver on a child object hears nothing: callbacks go to the collider's own object.
    SceneObject* child = SceneObject::Create("Child", box.object->transform());
    Watch(child);
    Steps(5);
    box.body->SetPosition({0, 3});
    Steps(3);
    for (const std::string side : {"Box", "Ground"}) {
        EXPECT_EQ(Of(log, "enter", side).size(), 1u) << side;
        EXPECT_EQ(Of(log, "stay", side).size(), 5u) << side;
        EXPECT_EQ(Of(log, "exit", side).size(), 1u) << side;
    }
    const long enterFrame = Of(log, "enter", "Box")[0].frame;
    EXPECT_EQ(Of(log, "stay", "Box")[0].frame, enterFrame);  // stay from the first step on
    EXPECT_EQ(Of(log, "exit", "Box")[0].frame, enterFrame + 5);
    EXPECT_TRUE(Of(log, "exit", "Box")[0].at.empty());
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const Entry& e) { return e.self == "Child"; }));
}

// However the pair comes apart, both sides hear of it once.
TEST_F(ContactCallbacks, EveryWayOfSeparatingEndsTheContact) {
    struct Row {
        std::string name;
        std::function<void(physics_test::BoxBody&, engine::BoxCollider& ground)> separate;
    };
    const std::vector<Row> rows = {
        {"lifted",
         [](auto& box, auto&) {
             box.body->SetPosition({0, 5});
         }},
        {"taken out of the simulation", [](auto& box, auto&) { box.body->SetSimulated(false); }},
        {"collider disabled", [](auto& box, auto&) { box.collider->SetEnabled(false); }},
        {"moved to a layer that meets nothing", [](auto& box, auto&) { box.object->SetLayer(8); }},
        {"ground switched off", [](auto&, auto& ground) { ground.sceneObject()->SetActive(false); }},
        {"body removed", [](auto& box, auto&) { engine::DestroyImmediate(box.body); }},
    };
    for (const Row& row : rows) {
        log.clear();
        auto* ground = MakeGround(0.0f);
        Watch(ground->sceneObject());
        auto box = MakeBox({0, 0.5f});
        Watch(box.object);
        Steps(2);
        row.separate(box, *ground);
        Steps(2);
        EXPECT_EQ(Of(log, "enter", "Box").size(), 1u) << row.name;
        EXPECT_EQ(Of(log, "exit", "Box").size(), 1u) << row.name;
        EXPECT_EQ(Of(log, "exit", "Ground").size(), 1u) << row.name;
        EXPECT_EQ(Of(log, "stay", "Box").size(), 2u) << row.name;
        engine::DestroyImmediate(box.object);
        engine::DestroyImmediate(ground->sceneObject());
    }
}

TEST_F(ContactCallbacks, TriggerStayFiresEveryStepWhileOverlapping) {
    struct Row {
        float speed;       // m/s through a 2 m trigger with a 0.5 m box: 2.5 m of overlap
        int overlapSteps;  // about 2.5 / (speed * step)
    };
    const Row rows[] = {{2.5f, 50}, {5.0f, 25}, {12.5f, 10}};
    for (const Row& row : rows) {
        log.clear();
        auto* zone = MakeGround(1.0f, 2.0f, 0, "Zone");  // x -1..1, y -0..1
        zone->SetSize({2, 2});
        zone->SetIsTrigger(true);
        Watch(zone->sceneObject());
        auto box = MakeBox({-3, 0.5f}, {0.5f, 0.5f});
        Watch(box.object);
        box.body->SetVelocity({row.speed, 0});
        Steps(static_cast<int>(7.0f / (row.speed * kStep)));

        const auto stays = Of(log, "trigger stay", "Box");
        ASSERT_EQ(Of(log, "trigger enter", "Box").size(), 1u) << row.speed;
        ASSERT_EQ(Of(log, "trigger exit", "Box").size(), 1u) << row.speed;
        EXPECT_NEAR(static_cast<int>(stays.size()), row.overlapSteps, 1) << row.speed;
        const long enter = Of(log, "trigger enter", "Box")[0].frame;
        const long exit = Of(log, "trigger exit", "Box")[0].frame;
        ASSERT_FALSE(stays.empty());
        EXPECT_EQ(stays.front().frame, enter) << row.speed;
        EXPECT_EQ(stays.back().frame, exit - 1) << row.speed;
        for (size_t i = 1; i < stays.size(); ++i)
            EXPECT_EQ(stays[i].frame, stays[i - 1].frame + 1) << row.speed;
        EXPECT_EQ(Of(log, "trigger stay", "Zone").size(), stays.size());
        EXPECT_EQ(Of(log, "trigger stay", "Zone")[0].other, "Box");
        EXPECT_TRUE(Of(log, "stay", "Box").empty());            // a trigger pair is never a collision
        EXPECT_NEAR(box.body->velocity().x, row.speed, 1e-4f);  // and pushes nothing
        engine::DestroyImmediate(box.object);
        engine::DestroyImmediate(zone->sceneObject());
    }
}

// Docking ports: kinematic trigger bodies riding on rockets find each other.
TEST_F(ContactCallbacks, KinematicTriggersOnRocketsSeeEachOther) {
    const int docking = engine::Layers::Number("Docking Trigger");
    auto makeRocket = [&](const std::string& name, float x) {
        auto rocket = MakeBox({x, 0}, {1, 1}, 1.0f, 0, name);
        SceneObject* port = SceneObject::Create(name + " Port", rocket.object->transform());
        port->SetLayer(docking);
        port->transform()->SetLocalPosition({x < 0 ? 0.5f : -0.5f, 0, 0});
        port->AddComponent<RigidBody>()->SetBodyType(engine::RigidBodyType::Kinematic);
        auto* area = port->AddComponent<engine::CircleCollider>();
        area->SetRadius(1.0f);
        area->SetIsTrigger(true);
        Watch(port);
        return rocket;
    };
    auto a = makeRocket("A", -5.0f);
    auto b = makeRocket("B", 5.0f);
    a.body->SetVelocity({2, 0});
    b.body->SetVelocity({-2, 0});
    // The ports start 9 m apart and close at 4 m/s: their 1 m circles meet after 1.75 s, well before the
    // rockets themselves would touch (2.25 s).
    Steps(100);
    const auto enters = Of(log, "trigger enter", "A Port");
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].other, "B Port");
    EXPECT_EQ(Of(log, "trigger enter", "B Port").size(), 1u);
    // Neither port heard its own rocket's part: docking triggers meet only each other.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const Entry& e) { return e.other == "A" || e.other == "B"; }));
}

namespace {

// Gives the trigger box on its object a new length (downwards from its object) and a small sideways
// lead every physics step, as engine flames do with their heating areas.
struct Reshaper final : engine::Behaviour {
    engine::BoxCollider* box;
    std::function<float(long frame)> length;
    Reshaper(engine::BoxCollider* target, std::function<float(long)> lengthAt)
        : box(target), length(std::move(lengthAt)) {}
    void PhysicsUpdate() override {
        const long frame = static_cast<long>(engine::Time::frameCount());
        const float l = length(frame);
        box->SetSize({1.0f, l});
        box->SetOffset({0.0f, -0.5f * l});
        transform()->SetLocalPosition({(frame % 2 == 0) ? 0.01f : -0.01f, 0.0f, 0.0f});
    }
};

// A body carrying a trigger on a child object, `Flame`, that reaches down from the body's origin.
struct FlameRig {
    physics_test::BoxBody rocket;
    engine::BoxCollider* flame;
};

FlameRig MakeFlameRig(Vector2 at, std::function<float(long)> length) {
    FlameRig rig{MakeBox(at, {1, 1}, 1.0f, 0, "Rocket"), nullptr};
    SceneObject* holder = SceneObject::Create("Flame", rig.rocket.object->transform());
    rig.flame = holder->AddComponent<engine::BoxCollider>();
    rig.flame->SetIsTrigger(true);
    holder->AddComponent<Reshaper>(rig.flame, std::move(length));
    return rig;
}

}  // namespace

// A trigger whose shape changes every step on its body keeps its overlaps: each begins once, stays in
// every step it lasts, and ends once, in the same steps as the shapes say.
TEST_F(ContactCallbacks, TriggerReshapedEveryStepKeepsItsOverlaps) {
    struct Row {
        std::string name;
        std::function<float(long)> length;  // of the flame, by frame
    };
    // The target's top is 3 m below the rocket's origin: the flame reaches it beyond 3 m (no length comes
    // within Box2D's skin of 3 m).
    const std::vector<Row> rows = {
        {"breathing while it overlaps", [](long f) { return 4.0f + 0.05f * static_cast<float>(f % 3); }},
        {"growing in small steps", [](long f) { return 0.5f + 0.05f * static_cast<float>(f); }},
        {"jumping far out and back", [](long f) { return (f / 10) % 2 == 1 ? 9.0f : 0.5f; }},
        {"reaching it and drawing back",
         [](long f) {
             return f < 20 ? 2.52f + 0.05f * static_cast<float>(f)
                           : 4.47f - 0.1f * static_cast<float>(f - 20);
         }},
    };
    constexpr float kGap = 3.0f;
    for (const Row& row : rows) {
        log.clear();
        const long first = static_cast<long>(engine::Time::frameCount()) + 1;
        auto* target = MakeGround(-kGap, 4.0f, 0, "Target");
        Watch(target->sceneObject());
        FlameRig rig = MakeFlameRig({0, 0}, [&row, first](long f) { return row.length(f - first); });
        Watch(rig.flame->sceneObject());
        constexpr int kSteps = 45;
        Steps(kSteps);

        std::vector<long> enters, stays, exits;
        bool was = false;
        for (long f = first; f < first + kSteps; ++f) {
            const bool overlaps = row.length(f - first) > kGap;
            if (overlaps && !was) enters.push_back(f);
            if (!overlaps && was) exits.push_back(f);
            if (overlaps) stays.push_back(f);
            was = overlaps;
        }
        const auto frames = [&](const std::string& kind, const std::string& self) {
            std::vector<long> out;
            for (const Entry& e : Of(log, kind, self)) out.push_back(e.frame);
            return out;
        };
        for (const std::string side : {"Flame", "Target"}) {
            EXPECT_EQ(frames("trigger enter", side), enters) << row.name << ", " << side;
            EXPECT_EQ(frames("trigger stay", side), stays) << row.name << ", " << side;
            EXPECT_EQ(frames("trigger exit", side), exits) << row.name << ", " << side;
        }
        engine::DestroyImmediate(rig.rocket.object);
        engine::DestroyImmediate(target->sceneObject());
    }
}

// Reshaping a trigger leaves the body's motion alone: a spinning body with an off-centre mass flies
// exactly as its twin without one.
TEST_F(ContactCallbacks, ReshapedTriggerDoesNotDisturbItsBody) {
    // In one place: the twin is on a layer that meets nothing.
    FlameRig rig = MakeFlameRig({3, 1}, [](long f) { return 1.0f + 0.01f * static_cast<float>(f % 7); });
    auto twin = MakeBox({3, 1}, {1, 1}, 1.0f, 8, "Twin");
    for (RigidBody* body : {rig.rocket.body, twin.body}) {
        body->SetCenterOfMass({0.3f, -0.7f});
        body->SetVelocity({1.5f, 2.0f});
        body->SetAngularVelocity(200.0f);
    }
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        ASSERT_EQ(rig.rocket.body->position().x, twin.body->position().x) << "step " << i;
        ASSERT_EQ(rig.rocket.body->position().y, twin.body->position().y) << "step " << i;
        ASSERT_EQ(rig.rocket.body->rotation(), twin.body->rotation()) << "step " << i;
        ASSERT_EQ(rig.rocket.body->velocity().x, twin.body->velocity().x) << "step " << i;
        ASSERT_EQ(rig.rocket.body->velocity().y, twin.body->velocity().y) << "step " << i;
        ASSERT_EQ(rig.rocket.body->angularVelocity(), twin.body->angularVelocity()) << "step " << i;
    }
}

// A concave collider is several Box2D pieces; the game still hears one pair with every point.
TEST_F(ContactCallbacks, ConcaveColliderIsOnePairWithAllItsPoints) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<engine::PolygonOutlineCollider>()->SetPoints(
        {{-5, -1}, {5, -1}, {5, 0}, {0.2f, 0}, {0.2f, -0.5f}, {-0.2f, -0.5f}, {-0.2f, 0}, {-5, 0}});
    Watch(ground);
    auto box = MakeBox({0, 0.5f}, {2, 1});
    Watch(box.object);
    Steps(3);
    EXPECT_EQ(Of(log, "enter", "Box").size(), 1u);
    const auto stays = Of(log, "stay", "Box");
    ASSERT_EQ(stays.size(), 3u);
    EXPECT_GE(stays.back().points, 4u);  // at least two corners on each side of the notch
}

TEST_F(ContactCallbacks, CallbacksMayDestroyWhatTheyTouch) {
    struct Row {
        std::string destroyer;  // whose receiver destroys the other side on enter
    };
    const Row rows[] = {{"Box"}, {"Ground"}};
    for (const Row& row : rows) {
        log.clear();
        auto* ground = MakeGround(0.0f);
        auto box = MakeBox({0, 0.5f});
        SceneObject* groundObject = ground->sceneObject();
        SceneObject* boxObject = box.object;
        const bool boxDestroys = row.destroyer == "Box";
        ContactLog* destroyer = Watch(boxDestroys ? boxObject : groundObject);
        Watch(boxDestroys ? groundObject : boxObject);
        SceneObject* victim = boxDestroys ? groundObject : boxObject;
        destroyer->onEvent = [victim](const std::string& kind) {
            if (kind == "enter") engine::DestroyImmediate(victim);
        };
        Steps(3);
        EXPECT_EQ(Of(log, "enter", row.destroyer).size(), 1u) << row.destroyer;
        // The survivor is not told about a partner that is gone.
        EXPECT_TRUE(Of(log, "exit", row.destroyer).empty()) << row.destroyer;
        EXPECT_TRUE(Of(log, "stay", row.destroyer).empty()) << row.destroyer;
        engine::DestroyImmediate(boxDestroys ? boxObject : groundObject);
    }
}
