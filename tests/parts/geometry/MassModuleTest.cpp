/*
 * Checks that a mass module turns an outline's area and density into a mass, and recomputes it
 * when the outline is rebuilt. Each shape and its module share one scene object; the module is
 * pointed at the shape, then the shape is initialized before the module. Later changes need only
 * the shape's Output, which reaches the module by itself.
 */
#include "src/parts/geometry/MassModule.h"

#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class MassModuleTest : public testing::ShapeModuleTest {};

TEST_F(MassModuleTest, MassFollowsTheAreaToAHundredthWithAFloor) {
    struct Case {
        std::vector<Vector2> outline;
        float density;
        float mass;
    };
    // Mass is area times density, rounded to 0.01 and never below it: 0.5 * 0.123 = 0.0615 becomes
    // 0.06. Winding must not change the sign.
    const Case cases[] = {
        {{{0, 0}, {0, 2}, {1, 2}, {1, 0}}, 0.3f, 0.6f},  // clockwise, area 2
        {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 0.3f, 0.6f},  // counter-clockwise
        {{{0, 0}, {1, 1}, {2, 2}}, 5.0f, 0.01f},         // no area
        {{{0, 0}, {0, 1}, {1, 0}}, 0.0f, 0.01f},         // no density
        {{{0, 0}, {0, 1}, {1, 0}}, 0.123f, 0.06f},       // 0.0615 to the step
    };
    for (const Case& c : cases) {
        auto* shape = Add<CustomPolygon>();
        shape->polygonVertices = c.outline;
        auto* module = shape->sceneObject()->AddComponent<MassModule>();
        module->polygonModule = shape;
        module->density = c.density;
        shape->Initialize();
        module->Initialize();
        EXPECT_NEAR(module->mass.Value(), c.mass, 1e-6f) << "density " << c.density;
    }
}

TEST_F(MassModuleTest, MassFollowsEveryNewOutline) {
    auto* shape = Add<CustomPolygon>();
    auto* module = shape->sceneObject()->AddComponent<MassModule>();
    module->polygonModule = shape;
    module->density = 1.0f;
    shape->Initialize();
    module->Initialize();
    // The default outline has area 0.5.
    EXPECT_NEAR(module->mass.Value(), 0.5f, 1e-6f);
    shape->polygonVertices = {{0, 0}, {0, 3}, {2, 3}, {2, 0}};
    shape->Output();
    EXPECT_NEAR(module->mass.Value(), 6.0f, 1e-6f);
}

}  // namespace
}  // namespace Tavo
