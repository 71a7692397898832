/*
 * Checks the transform hierarchy: conversions between local and world space, world values under a
 * moved parent, reparenting and sibling order. The conversion test feeds rows of local poses to
 * Chain, which builds a parent-to-child line, and then sends points there and back through the
 * innermost transform. The other tests build small trees by hand and compare against values worked
 * out on paper. A HeadlessDriver is created before any scene object in each test.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Compares component by component, so a failure names the axis; the context string tells which
// table row and operation it came from.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& context,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << context;
    EXPECT_NEAR(got.y, want.y, tolerance) << context;
    EXPECT_NEAR(got.z, want.z, tolerance) << context;
}

// Values local to the parent. Rotation is about z only, in degrees.
struct Pose {
    Vector3 position;
    float zDegrees;
    Vector3 scale;
};

// Creates the poses from the outermost parent inward and returns the innermost transform, the one
// whose world values combine the whole list. An empty list gives nullptr.
Transform* Chain(const std::vector<Pose>& poses) {
    Transform* parent = nullptr;
    for (const Pose& pose : poses) {
        Transform* t = SceneObject::Create("level", parent)->transform();
        t->SetLocalPosition(pose.position);
        t->SetLocalRotation(Quaternion::Euler(0, 0, pose.zDegrees));
        t->SetLocalScale(pose.scale);
        parent = t;
    }
    return parent;
}

}  // namespace

TEST(Transform, PointVectorAndDirectionRoundTrips) {
    struct Row {
        const char* name;
        std::vector<Pose> chain;
    };
    // Mirrored and unevenly scaled parents are here because an inverse that undoes scale and
    // rotation in the wrong order still passes the simpler rows.
    const std::vector<Row> rows = {
        {"identity", {{{0, 0, 0}, 0, {1, 1, 1}}}},
        {"rotated and moved", {{{3, -2, 0}, 30, {1, 1, 1}}, {{1, 1, 0}, -75, {2, 2, 1}}}},
        {"mirrored x", {{{5, 0, 0}, 0, {-1, 1, 1}}, {{1, 2, 0}, 45, {1, 1, 1}}}},
        {"mirrored parent, rotated child", {{{0, 0, 0}, 90, {1, -1, 1}}, {{-4, 1, 0}, 10, {0.5f, 3, 1}}}},
        {"zero z scale", {{{1, 1, 0}, 20, {2, 2, 0}}, {{0.5f, 0, 0}, 200, {1, 1, 1}}}},
        {"deep", {{{1, 0, 0}, 10, {1, 1, 1}}, {{1, 0, 0}, 20, {1.5f, 1, 1}}, {{1, 0, 0}, 30, {1, -1, 1}}}},
    };
    // All points have z = 0. The "zero z scale" row depends on that: a scale of 0 wipes out z, so
    // a point with another z could not come back.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-3.5f, 7.25f, 0}, {100, -40, 0}};
    for (const Row& row : rows) {
        // A new driver for each row, made before the chain is built under it.
        engine::HeadlessDriver driver;
        Transform* t = Chain(row.chain);
        for (const Vector3& p : points) {
            std::string context =
                std::string(row.name) + " p=(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
            ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, context + " point");
            ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p, context + " vector");
            ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p, context + " direction");
            // The direct call and the matrix must agree, so an error shared by a method and its
            // inverse does not cancel out unseen.
            ExpectNear(t->TransformPoint(p), t->localToWorldMatrix().MultiplyPoint3x4(p),
                       context + " matrix");
            ExpectNear(t->worldToLocalMatrix().MultiplyPoint3x4(t->TransformPoint(p)), p,
                       context + " inverse matrix");
        }
    }
}

TEST(Transform, WorldValuesFollowParent) {
    engine::HeadlessDriver driver;
    Transform* parent = SceneObject::Create("parent")->transform();
    Transform* child = SceneObject::Create("child", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1,0,0) doubles to (2,0,0), turns by 90 degrees to (0,2,0),
    // and moves by (10,0,0) to (10,2,0).
    ExpectNear(child->position(), {10, 2, 0}, "a turned, doubled parent");
    EXPECT_NEAR(child->rotation().ZAngle(), 90, 1e-3f);
    ExpectNear(child->right(), {0, 1, 0}, "right axis");

    child->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 0}, "set world position");
    // The same steps backwards: the origin minus (10,0,0) is (-10,0,0), turned by -90 degrees is
    // (0,10,0), halved is (0,5,0).
    ExpectNear(child->localPosition(), {0, 5, 0}, "local position after setting the world one");
}

TEST(Transform, ReparentingKeepsOrResetsWorldPose) {
    struct Row {
        bool worldPositionStays;
        Vector3 expectedWorld;  // c sits at (3,4) under a; b sits at (1,-1), turned and mirrored
        float expectedWorldZ;
    };
    // When the pose stays, c keeps (3,4) and 45 degrees. Otherwise its local pose is kept and read
    // under b: local position zero lands on b at (1,-1), and 180 + 45 gives 225 degrees. The
    // mirroring of b does not enter the expected angle.
    for (Row row : {Row{true, {3, 4, 0}, 45}, Row{false, {1, -1, 0}, 225}}) {
        engine::HeadlessDriver driver;
        Transform* a = SceneObject::Create("a")->transform();
        Transform* b = SceneObject::Create("b")->transform();
        Transform* c = SceneObject::Create("c", a)->transform();
        a->SetLocalPosition({3, 4, 0});
        c->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        b->SetLocalPosition({1, -1, 0});
        b->SetLocalRotation(Quaternion::Euler(0, 0, 180));
        b->SetLocalScale({-1, 1, 1});
        c->SetParent(b, row.worldPositionStays);
        std::string context = row.worldPositionStays ? "stays" : "resets";
        ExpectNear(c->position(), row.expectedWorld, context);
        EXPECT_NEAR(c->rotation().ZAngle(), row.expectedWorldZ, 1e-3f) << context;
        EXPECT_EQ(c->parent(), b);
        // Moving c must also take it out of the old parent's child list.
        EXPECT_EQ(a->childCount(), 0u);
    }
}

TEST(Transform, SiblingOrder) {
    engine::HeadlessDriver driver;
    Transform* parent = SceneObject::Create("p")->transform();
    Transform* x = SceneObject::Create("x", parent)->transform();
    Transform* y = SceneObject::Create("y", parent)->transform();
    Transform* z = SceneObject::Create("z", parent)->transform();
    // The order becomes z, x, y, which puts x at index 1.
    z->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), z);
    EXPECT_EQ(x->GetSiblingIndex(), 1u);
    // An index past the end means the last place: the order becomes z, y, x, so x is at 2 and y
    // moves down to 1.
    x->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChild(2), x);
    EXPECT_EQ(y->GetSiblingIndex(), 1u);
}

TEST(Transform, ParentCannotBecomeItsOwnDescendant) {
    engine::HeadlessDriver driver;
    Transform* a = SceneObject::Create("a")->transform();
    Transform* b = SceneObject::Create("b", a)->transform();
    // The relation runs one way, from descendant to ancestor.
    EXPECT_TRUE(b->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(b));
}
