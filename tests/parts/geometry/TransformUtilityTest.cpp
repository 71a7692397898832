/*
 * Checks three transform helpers on small hierarchies: the mirror sign, the turning of a local
 * direction into world space, and the mapping of a point from one object's space into another's.
 * Each case builds its transforms through Make while a headless driver is alive, then compares the
 * result with values worked out by hand.
 */
#include "src/parts/geometry/TransformUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/HeadlessDriver.h"

#include <string>

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Tavo::TransformUtility;

namespace {

// Sets local values, so they are relative to the parent; with a null parent they are world values
// too.
Transform* Make(Transform* parent, Vector3 position, float zDegrees, Vector3 scale) {
    Transform* t = SceneObject::Create("t", parent)->transform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(Quaternion::Euler(0, 0, zDegrees));
    t->SetLocalScale(scale);
    return t;
}

}  // namespace

TEST(TransformUtility, GetMirrorSign) {
    struct Case {
        const char* what;
        Vector3 parentScale;
        Vector3 childScale;
        float want;
    };
    // The sign multiplies over x and y and over parent and child, so two mirrors cancel: a parent
    // flipped on x with a child flipped on y gives 1. A zero scale counts as not mirrored. The
    // turns of 30 and -45 degrees must not affect the result.
    const Case cases[] = {
        {"not mirrored", {1, 1, 1}, {2, 3, 1}, 1},
        {"mirrored on x", {1, 1, 1}, {-1, 1, 1}, -1},
        {"mirrored on y", {1, 1, 1}, {2, -1, 1}, -1},
        {"mirrored on both", {1, 1, 1}, {-1, -2, 1}, 1},
        {"parent on x, child on y", {-1, 1, 1}, {1, -1, 1}, 1},
        {"parent on x only", {-1, 1, 1}, {1, 1, 1}, -1},
        {"flattened to zero", {1, 1, 1}, {0, 1, 1}, 1},
    };
    engine::HeadlessDriver driver;
    for (const Case& c : cases) {
        Transform* child = Make(Make(nullptr, {}, 30, c.parentScale), {1, 2, 0}, -45, c.childScale);
        EXPECT_EQ(TransformUtility::GetMirrorSign(*child), c.want) << c.what;
    }
}

TEST(TransformUtility, LocalToWorldDirectionIgnoresTheScalesSize) {
    struct Case {
        const char* what;
        float zDegrees;
        Vector3 scale;
        Vector2 v;
        Vector2 want;
    };
    // Only the sign of the scale matters: under (3, 2) and a 90 degree turn, (1, 0) becomes (0, 1)
    // and not (0, 3). A zero on one axis zeroes the whole result, even for a vector with a part
    // along the other axis.
    const Case cases[] = {
        {"scaled (3, 2), turned 90 degrees", 90, {3, 2, 1}, {1, 0}, {0, 1}},
        {"scaled (3, 2), turned 90 degrees, up", 90, {3, 2, 1}, {0, 1}, {-1, 0}},
        {"mirrored on x", 0, {-2, 1, 1}, {1, 1}, {-1, 1}},
        {"plain", 0, {1, 1, 1}, {0.5f, -2}, {0.5f, -2}},
        // Squashed flat: no direction, and no NaN for the forces and normals built on it.
        {"flattened on x", 30, {0, 1, 1}, {1, 1}, {0, 0}},
        {"flattened on y", 30, {2, 0, 1}, {0, 1}, {0, 0}},
        {"flattened on both", 0, {0, 0, 1}, {0, 0}, {0, 0}},
    };
    engine::HeadlessDriver driver;
    for (const Case& c : cases) {
        // The position (5, 5) must not show up in the result, since a direction has no place.
        Transform* t = Make(nullptr, {5, 5, 0}, c.zDegrees, c.scale);
        const Vector2 got = TransformUtility::LocalToWorldDirection(*t, c.v);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.what;
    }
}

TEST(TransformUtility, LocalToLocalPoint) {
    engine::HeadlessDriver driver;
    Transform* rocket = Make(nullptr, {10, 0, 0}, 90, {1, 1, 1});
    Transform* engineNozzle = Make(rocket, {0, -2, 0}, 0, {2, 2, 1});
    // From the rocket's space into the tank's, (2, -2) less (0, 3) is (2, -5), and undoing the 180
    // degree turn gives (-2, 5). The rocket's own place and turn cancel out, as both parts hang
    // below it.
    Transform* tank = Make(rocket, {0, 3, 0}, 180, {1, 1, 1});
    // Nozzle (1, 0) is rocket (2, -2), which is tank (-2, 5).
    const Vector2 got = TransformUtility::LocalToLocalPoint(*engineNozzle, *tank, {1, 0});
    EXPECT_NEAR(got.x, -2.0f, 1e-5f);
    EXPECT_NEAR(got.y, 5.0f, 1e-5f);
}
