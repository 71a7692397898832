/*
 * Checks that FramingOverwrite turns its two local corners into a world rectangle. At (10, 5) the
 * corners become (9, 5) and (11, 8); with x scaled by -2 the first lands at 12 and the second at
 * 8, so the width is -4, keeping its sign.
 */
#include "src/parts/geometry/FramingOverwrite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(FramingOverwriteTest, TheRectangleFollowsThePartIntoTheWorldMirroringIncluded) {
    engine::HeadlessDriver driver;
    engine::SceneObject* object = engine::SceneObject::Create("Framed");
    auto* framing = object->AddComponent<FramingOverwrite>();
    framing->a = {-1.0f, 0.0f};
    framing->b = {1.0f, 3.0f};
    object->transform()->SetPosition({10.0f, 5.0f, 0.0f});
    EXPECT_EQ(framing->GetBounds_WorldSpace(), engine::Rect(9.0f, 5.0f, 2.0f, 3.0f));

    object->transform()->SetLocalScale({-2.0f, 1.0f, 1.0f});
    EXPECT_EQ(framing->GetBounds_WorldSpace(), engine::Rect(12.0f, 5.0f, -4.0f, 3.0f))
        << "a mirrored part gives a negative width";
}

}  // namespace
}  // namespace Tavo
