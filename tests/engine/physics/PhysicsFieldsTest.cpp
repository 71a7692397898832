/*
 * Loads one object from template text with a body and four kinds of collider, clones it, and runs
 * the same checks on both. A setting lost in loading fails under both traces, and one lost in
 * cloning fails under "copy" alone.
 */
#include "engine/physics/PhysicsFields.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A template's bodies and colliders keep their settings in every copy, and an outline set from a file is
// split into pieces like one set through SetPoints.
TEST(PhysicsFields, TemplatesSetBodiesAndCollidersAndCopiesKeepThem) {
    // Comes before LoadText, which finds the settings below by their field names.
    PhysicsFields::Register();
    HeadlessDriver driver;
    SceneObject* original = TemplateLoader::LoadText(R"({"layer": 2, "components": [
        {"type": "RigidBody", "fields": {"bodyType": "Kinematic", "mass": 2.5, "centerOfMass": [0, 1],
                                         "simulated": false}},
        {"type": "BoxCollider", "fields": {"size": [2, 3], "offset": [1, 0], "isTrigger": true, "friction": 0.1}},
        {"type": "CircleCollider", "fields": {"radius": 0.75, "bounciness": 0.5}},
        {"type": "EdgeCollider", "fields": {"points": [[0, 0], [1, 0], [1, 1]]}},
        {"type": "PolygonOutlineCollider", "fields": {"points": [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]]}}]})",
                                                     "body", "Body");
    ASSERT_NE(original, nullptr);
    // The list is built before the loop starts, so the clone already exists when the original is
    // checked; the first pass also shows that cloning left the original's settings alone.
    for (SceneObject* object : {original, CloneObject(*original)}) {
        SCOPED_TRACE(object == original ? "template" : "copy");
        const auto* body = object->GetComponent<RigidBody>();
        EXPECT_EQ(body->bodyType(), RigidBodyType::Kinematic);
        EXPECT_EQ(body->mass(), 2.5f);
        EXPECT_EQ(body->centerOfMass(), Vector2(0.0f, 1.0f));
        EXPECT_FALSE(body->simulated());
        const auto* box = object->GetComponent<BoxCollider>();
        EXPECT_EQ(box->size(), Vector2(2.0f, 3.0f));
        EXPECT_EQ(box->offset(), Vector2(1.0f, 0.0f));
        EXPECT_TRUE(box->isTrigger());
        // 0.1 has no exact binary form, so this passes only if the loaded number ends as the same
        // float as the literal.
        EXPECT_EQ(box->friction(), 0.1f);
        EXPECT_EQ(object->GetComponent<CircleCollider>()->radius(), 0.75f);
        EXPECT_EQ(object->GetComponent<CircleCollider>()->bounciness(), 0.5f);
        EXPECT_EQ(object->GetComponent<EdgeCollider>()->points().size(), 3u);
        const auto* outline = object->GetComponent<PolygonOutlineCollider>();
        EXPECT_EQ(outline->points().size(), 5u);
        // The fourth point, (1, 1), dents the top edge of a 2 by 2 square. It is the one inward
        // corner, so a single cut leaves two convex pieces.
        EXPECT_EQ(outline->pieces().size(), 2u) << "the concave outline is split";
    }
}

}  // namespace
}  // namespace engine
