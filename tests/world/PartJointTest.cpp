/*
 * Checks that a `PartJoint` answers for its two parts from either end and throws for any other
 * pointer, null included.
 */
#include "src/world/PartJoint.h"

#include "tests/world/PartIdentities.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tavo {
namespace {

TEST(PartJoint, EachEndSeesTheOtherAndItsOwnOffset) {
    testing::PartIdentities<3> parts;
    const PartJoint joint(parts[0], parts[1], {2.0f, -0.5f});
    EXPECT_EQ(joint.GetOtherPart(parts[0]), parts[1]);
    EXPECT_EQ(joint.GetOtherPart(parts[1]), parts[0]);
    EXPECT_EQ(joint.GetAnchor(parts[0]), engine::Vector2(2.0f, -0.5f));
    // The anchor is stored as seen from the first part; the second gets it negated, (2, -0.5)
    // becoming (-2, 0.5).
    EXPECT_EQ(joint.GetAnchor(parts[1]), engine::Vector2(-2.0f, 0.5f));
}

TEST(PartJoint, AForeignPartIsAnError) {
    testing::PartIdentities<3> parts;
    const PartJoint joint(parts[0], parts[1], {1.0f, 0.0f});
    // The casts give both list entries one type, which the loop's initializer list needs.
    for (const Part* foreign : {static_cast<const Part*>(parts[2]), static_cast<const Part*>(nullptr)}) {
        try {
            joint.GetOtherPart(foreign);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "GetOtherPart accepted a foreign part";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Provided object is not linked to joint!");
        }
        EXPECT_THROW(joint.GetAnchor(foreign), std::invalid_argument);
    }
}

}  // namespace
}  // namespace Tavo
