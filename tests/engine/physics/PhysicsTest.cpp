/*
 * Checks layers, contacts, ray casts, overlap queries and large position shifts against small
 * scenes built in code. The simulation tests build a scene, run fixed 0.02 s steps through the
 * PhysicsStep fixture and then read the bodies back, while the query tests ask Physics directly
 * without stepping. The layer matrix is reached through static calls and outlives a single test,
 * so changes to it go through LayerOverride. Tests that loop over several scenes destroy their
 * objects at the end of each pass, as the next pass builds in the same place.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsBuilders.h"
#include "tests/engine/physics/PhysicsStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using engine::Collider;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using physics_test::Gravity;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr float kStep = PhysicsStep::kStep;

// Counts enters and exits of its object's colliders.
struct ContactCounter final : engine::Behaviour, engine::PhysicsCallbacks {
    // Both counters belong to the test and are only borrowed here, so the component has to be
    // destroyed before they go out of scope. Several components can share one pair, which then
    // holds their total.
    int* enters;
    int* exits;
    ContactCounter(int* enterCount, int* exitCount) : enters(enterCount), exits(exitCount) {}
    void OnCollisionEnter(const engine::Collision&) override { ++*enters; }
    void OnCollisionExit(const engine::Collision&) override { ++*exits; }
};

// Sets one pair of the matrix for a test and puts it back afterwards.
class LayerOverride {
public:
    // The old setting is read in the initialiser list, before the body overwrites it; reading it
    // later would save the new value.
    LayerOverride(int a, int b, bool collide) : a_(a), b_(b), was_(Physics::LayersCollide(a, b)) {
        Physics::SetLayerCollision(a, b, collide);
    }
    ~LayerOverride() { Physics::SetLayerCollision(a_, b_, was_); }

private:
    int a_, b_;
    bool was_;
};

}  // namespace

TEST(Layers, NamesAndNumbers) {
    const std::pair<std::string, int> rows[] = {
        {"Default", 0},
        {"Celestial Body", 1},
        {"Flame Trigger", 2},
        {"Astronaut", 3},
        {"Non Colliding Parts", 4},
        {"Docking Trigger", 5},
        {"Scaled Space", 6},
        {"Map", 7},
        {"Part Icon", 8},
    };
    // Checks each pair in both directions, then through a mask built from the name, so the three
    // lookups can't drift apart.
    for (const auto& [name, number] : rows) {
        EXPECT_EQ(Layers::Number(name), number) << name;
        EXPECT_EQ(Layers::Name(number), name) << name;
        EXPECT_TRUE(LayerMask::FromNames({name}).Contains(number)) << name;
    }
    EXPECT_EQ(Layers::Number("No Such Layer"), -1);
    EXPECT_EQ(Layers::Number(""), -1);
    EXPECT_EQ(Layers::Name(31), "");
    EXPECT_EQ(Layers::Name(32), "");
    EXPECT_EQ(Layers::Name(-1), "");
    // Default sets bit 0 and Astronaut bit 3, giving 1 + 8 = 9; the unknown name adds no bit and
    // doesn't spoil the others.
    EXPECT_EQ(LayerMask::FromNames({"Default", "No Such Layer", "Astronaut"}).bits, 0b1001u);
    // Numbers past 31 must answer no instead of wrapping round to a real layer: 32 would wrap to
    // 0, and 40 to 8.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(Physics::LayersCollide(0, 40));
}

// A box falls onto ground of another layer: it lands where the layers meet and falls through where not.
TEST_F(PhysicsStep, LayerMatrixLetsAndStopsContacts) {
    struct Row {
        std::string box;
        std::string ground;
        std::optional<bool> override;  // set for the pair during the row
        bool lands;
    };
    const std::vector<Row> rows = {
        {"Default", "Default", {}, true},
        {"Default", "Celestial Body", {}, true},
        {"Astronaut", "Celestial Body", {}, true},
        {"Astronaut", "Default", {}, true},
        {"Non Colliding Parts", "Celestial Body", {}, true},
        {"Non Colliding Parts", "Default", {}, false},
        {"Non Colliding Parts", "Astronaut", {}, false},
        {"Docking Trigger", "Default", {}, false},
        {"Map", "Default", {}, false},
        {"Default", "Default", false, false},
        {"Map", "Celestial Body", true, true},
    };
    for (const Row& row : rows) {
        const int boxLayer = Layers::Number(row.box), groundLayer = Layers::Number(row.ground);
        // Lives for one pass of the loop, so the matrix is back to its former state before the
        // next row, even after a failed check.
        std::optional<LayerOverride> override;
        // Tests whether a value is present, not what it is: the row that switches Default against
        // Default off holds false and must still enter here.
        if (row.override) override.emplace(boxLayer, groundLayer, *row.override);
        auto* ground = MakeGround(0.0f, 20.0f, groundLayer);
        // The box starts with its underside at 0.5, half a unit above the ground, so it has to
        // fall before it can land.
        auto box = MakeBox({0, 1.0f}, {1, 1}, 1.0f, boxLayer);
        box.object->AddComponent<Gravity>(box.body);
        Steps(30);
        const std::string context = row.box + " on " + row.ground;
        // A landed box rests with its centre at 0.5, half its height above the ground's top at 0.
        // The 0.4 limit leaves room for settling, while a box that isn't stopped is below it after
        // 30 steps, or 0.6 s.
        EXPECT_EQ(box.body->position().y > 0.4f, row.lands) << context << ": y = " << box.body->position().y;
        Collider* touching[2];
        EXPECT_EQ(box.body->GetContacts(touching), row.lands ? 1 : 0) << context;
        engine::DestroyImmediate(box.object);
        engine::DestroyImmediate(ground->sceneObject());
    }
}

// A ragdoll astronaut moves its colliders to a layer that meets only the ground.
TEST_F(PhysicsStep, ChangingAnObjectsLayerRefiltersItsContacts) {
    MakeGround(0.0f, 20.0f, Layers::Number("Celestial Body"));
    auto* deck = MakeGround(2.0f, 4.0f, Layers::Number("Default"), "Deck");
    // The box is 1 high, so its feet start level with the deck's top at 2.
    auto astronaut = MakeBox({0, 2.5f}, {0.5f, 1}, 1.0f, Layers::Number("Astronaut"));
    astronaut.object->AddComponent<Gravity>(astronaut.body);
    Steps(20);
    EXPECT_NEAR(astronaut.body->position().y, 2.5f, 0.05f);  // stands on the deck
    // The contact with the deck already exists here, so the new layer has to end it as well as
    // block new ones. The new layer still meets Celestial Body, which is why the lower ground
    // catches the box.
    astronaut.object->SetLayer(Layers::Number("Non Colliding Parts"));
    Steps(60);
    EXPECT_NEAR(astronaut.body->position().y, 0.5f, 0.05f);  // fell through the deck onto the ground
    (void)deck;
}

TEST_F(PhysicsStep, RayCastTakesTheNearestSolidColliderInTheMask) {
    const int terrain = Layers::Number("Celestial Body");
    auto* trigger = MakeGround(0.2f, 0.4f, 0, "Trigger");  // x -0.2..0.2 once moved
    // Stands across the ray before Near, so a cast that counted triggers would stop here.
    trigger->sceneObject()->transform()->SetPosition({0.6f, -0.3f, 0});
    trigger->SetIsTrigger(true);
    auto parked = MakeBox({1.0f, 0}, {0.2f, 1}, 1.0f, 0, "Parked");
    // The parked box spans x 0.9 to 1.1, also ahead of Near, and must be passed over because its
    // body isn't simulated. No step runs before the casts, so they have to see this change at
    // once.
    parked.body->SetSimulated(false);
    MakeBox({2.0f, 0}, {1, 1}, 1.0f, 0, "Near");
    MakeBox({5.0f, 0}, {1, 1}, 1.0f, terrain, "Far");

    struct Row {
        std::string name;
        LayerMask mask;
        Vector2 direction;
        float distance;
        std::string hit;  // "" for none
        float at;
    };
    // Near's left face is at 2 - 0.5 = 1.5 and Far's at 5 - 0.5 = 4.5, so a reach of 1.4 just
    // misses. Distance counts in world units whatever the direction's length: for (0.25, 0) the
    // answer stays 1.5, not 1.5 / 0.25 = 6. A zero direction gives no hit.
    const std::vector<Row> rows = {
        {"everything", LayerMask::Everything(), {1, 0}, 20, "Near", 1.5f},
        {"default masked out", LayerMask::Everything().Without(0), {1, 0}, 20, "Far", 4.5f},
        {"terrain only", LayerMask::Of(terrain), {1, 0}, 20, "Far", 4.5f},
        {"by name", LayerMask::FromNames({"Default"}), {1, 0}, 20, "Near", 1.5f},
        {"nothing in the mask", LayerMask::Of(Layers::Number("Astronaut")), {1, 0}, 20, "", 0},
        {"too short", LayerMask::Everything(), {1, 0}, 1.4f, "", 0},
        {"direction not of unit length", LayerMask::Everything(), {0.25f, 0}, 20, "Near", 1.5f},
        {"pointing away", LayerMask::Everything(), {-1, 0}, 20, "", 0},
        {"no direction", LayerMask::Everything(), {0, 0}, 20, "", 0},
    };
    for (const Row& row : rows) {
        const auto hit = Physics::RayCast({0, 0}, row.direction, row.distance, row.mask);
        if (row.hit.empty()) {
            EXPECT_FALSE(hit.has_value()) << row.name;
            continue;
        }
        // Asserts instead of expecting, because the lines below dereference the hit.
        ASSERT_TRUE(hit.has_value()) << row.name;
        EXPECT_EQ(hit->collider->sceneObject()->name(), row.hit) << row.name;
        EXPECT_NEAR(hit->distance, row.at, 1e-4f) << row.name;
        // The ray starts at the origin and runs along +x, so the point's x equals the distance;
        // the normal faces back towards the start.
        EXPECT_NEAR(hit->point.x, row.at, 1e-4f) << row.name;
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f) << row.name;
    }
}

TEST_F(PhysicsStep, OverlapQueriesFindSolidCollidersInTheMask) {
    const int terrain = Layers::Number("Celestial Body");
    auto* trigger = MakeGround(0.5f, 1.0f, 0, "Trigger");  // x -0.5..0.5, y -0.5..0.5
    trigger->SetIsTrigger(true);
    MakeBox({2.0f, 0}, {1, 1}, 1.0f, 0, "Near");
    MakeBox({5.0f, 0}, {1, 1}, 1.0f, terrain, "Far");
    // Reads only the first count entries, as the rest of the array stays null. Sorting keeps the
    // checks independent of the order in which a query reports colliders.
    auto names = [](std::span<Collider*> found, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(found[static_cast<size_t>(i)]->sceneObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Row {
        std::string name;
        bool box;  // else a point query at `center`
        Vector2 center;
        Vector2 size;
        float angle;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    // Near spans x 1.5 to 2.5 and Far 4.5 to 5.5. The 3 wide box at 3.5 covers 2 to 5 and reaches
    // both; turned by 90 degrees it covers only 3.4 to 3.6 and fits in the gap.
    const std::vector<Row> rows = {
        {"point in a box", false, {2, 0.4f}, {}, 0, LayerMask::Everything(), {"Near"}},
        {"point outside", false, {3.5f, 0}, {}, 0, LayerMask::Everything(), {}},
        {"point in a trigger", false, {0, 0}, {}, 0, LayerMask::Everything(), {}},
        {"point masked out", false, {5, 0}, {}, 0, LayerMask::Of(0), {}},
        {"box over both", true, {3.5f, 0}, {3, 0.2f}, 0, LayerMask::Everything(), {"Far", "Near"}},
        {"box over both, terrain only", true, {3.5f, 0}, {3, 0.2f}, 0, LayerMask::Of(terrain), {"Far"}},
        {"same box turned upright", true, {3.5f, 0}, {3, 0.2f}, 90, LayerMask::Everything(), {}},
        {"small box between", true, {3.5f, 0}, {1, 0.2f}, 0, LayerMask::Everything(), {}},
    };
    for (const Row& row : rows) {
        Collider* found[4] = {};
        const int count = row.box ? Physics::OverlapBox(row.center, row.size, row.angle, found, row.mask)
                                  : Physics::OverlapPoint(row.center, found, row.mask);
        EXPECT_EQ(names(found, count), row.expected) << row.name;
    }
    Collider* one[1] = {};
    // Two colliders match but the array has one slot, so the count stops at the array's size and
    // not at the number of matches.
    EXPECT_EQ(Physics::OverlapBox({3.5f, 0}, {3, 0.2f}, 0, one), 1);
    EXPECT_NE(Physics::OverlapBox({3.5f, 0}, {3, 0.2f}, 0), nullptr);
}

// The floating origin: the game moves every body and every piece of scenery by the same delta. Resting
// bodies keep resting and no contact ends or starts.
TEST_F(PhysicsStep, ShiftingTheOriginMovesEveryBodyWithoutChangingContacts) {
    const Vector2 deltas[] = {{1000, 0}, {0, -1000}, {-3000, 2000}, {6000, 6000}};
    for (const Vector2 delta : deltas) {
        int enters = 0, exits = 0;
        const int terrain = Layers::Number("Celestial Body");
        auto strips = physics_test::MakeTerrain(4, 10.0f);
        auto* ground = MakeGround(0.0f, 60.0f, terrain);
        // Centres the 60 wide ground on x = 60, giving 30 to 90, with its top still at 0; the
        // rocket and crate stand there, away from the lander at x = 0.
        ground->sceneObject()->transform()->SetPosition({60, -0.5f, 0});
        std::vector<SceneObject*> scenery{ground->sceneObject()};
        for (auto* strip : strips) scenery.push_back(strip->sceneObject());
        // Callbacks reach the colliders' own objects: the scenery hears every pair that touches it.
        for (SceneObject* object : scenery) object->AddComponent<ContactCounter>(&enters, &exits);
        auto rocket = physics_test::MakeRocket(2, 3, {60, 0});
        rocket.object->AddComponent<Gravity>(rocket.body);
        auto crate = MakeBox({60, 3.5f}, {1, 1}, 0.5f, 0, "Crate");  // on top of the rocket
        crate.object->AddComponent<Gravity>(crate.body);
        // The crate rests on the rocket, a pair the scenery's counters don't hear, so it carries
        // its own.
        crate.object->AddComponent<ContactCounter>(&enters, &exits);
        auto lander = MakeBox({0, 0.8f}, {1, 1}, 1.0f, 0, "Lander");  // on the terrain strips
        lander.object->AddComponent<Gravity>(lander.body);
        // Gives the stack 1.2 s to settle, so that landing contacts are counted before the
        // snapshot.
        Steps(60);

        const std::vector<RigidBody*> bodies{rocket.body, crate.body, lander.body};
        std::vector<Vector2> before;
        std::vector<int> contactsBefore;
        for (RigidBody* body : bodies) {
            before.push_back(body->position());
            Collider* found[8];
            contactsBefore.push_back(body->GetContacts(found));
        }
        const int entersBefore = enters, exitsBefore = exits;
        // Bodies move through SetPosition and scenery through its transform, with no step in
        // between. A step halfway would simulate bodies torn away from what they rest on.
        for (RigidBody* body : bodies) body->SetPosition(body->position() + delta);
        for (SceneObject* object : scenery) {
            const Vector3 p = object->transform()->position();
            object->transform()->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
        }
        Steps(20);

        EXPECT_EQ(enters, entersBefore) << delta.x << ", " << delta.y;
        EXPECT_EQ(exits, exitsBefore) << delta.x << ", " << delta.y;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const std::string name = bodies[i]->sceneObject()->name();
            const Vector2 moved = bodies[i]->position() - before[i];
            // Floats near 6000 are about 0.0005 apart, so the tolerance covers a few rounding
            // steps and little real movement.
            EXPECT_NEAR(moved.x, delta.x, 2e-3f) << name << " by " << delta.x << ", " << delta.y;
            EXPECT_NEAR(moved.y, delta.y, 2e-3f) << name << " by " << delta.x << ", " << delta.y;
            // Shows that the shift isn't taken for motion: 1000 units within one 0.02 s step would
            // be a speed of 50000.
            EXPECT_LT(bodies[i]->velocity().Magnitude(), 0.05f) << name;
            Collider* found[8];
            EXPECT_EQ(bodies[i]->GetContacts(found), contactsBefore[i]) << name;
        }
        // Has to happen inside the loop body, while the counters the components point to still
        // exist.
        for (SceneObject* object : scenery) engine::DestroyImmediate(object);
        for (RigidBody* body : bodies) engine::DestroyImmediate(body->sceneObject());
    }
}
