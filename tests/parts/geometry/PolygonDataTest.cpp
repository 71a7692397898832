/*
 * Checks what a polygon module publishes: the outline, its convex pieces, the surfaces and a depth
 * for raycasts. Initialize builds the outline from the module's fields and the other results are
 * derived from it. Depth is kept apart from the outline, so a change in a depth variable reaches
 * its subscribers without a rebuild.
 */
#include "src/parts/geometry/PolygonData.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/ModelPolygon.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Vector2;

class PolygonDataTest : public testing::ShapeModuleTest {};

TEST_F(PolygonDataTest, BoxCornersRunClockwiseAndItsPieceCounterClockwise) {
    auto* box = Add<BoxPolygon>();
    box->point_A = {-0.5f, 0};
    box->point_B = {0.5f, 2};
    box->Initialize();
    ExpectPoints(box->polygon->vertices(), {{-0.5f, 0}, {-0.5f, 2}, {0.5f, 2}, {0.5f, 0}});
    ASSERT_EQ(box->polygon->convexPolygons().size(), 1u);
    const std::vector<Vector2>& piece = box->polygon->convexPolygons()[0].vertices();
    ASSERT_EQ(piece.size(), 4u);
    // The shoelace sum is twice the signed area and positive for counter-clockwise order. The
    // outline itself runs clockwise, so its piece must have been turned round.
    float area = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i];
        const Vector2 b = piece[(i + 1) % piece.size()];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(area / 2, 2, 1e-5f) << "counter-clockwise";
    EXPECT_EQ(box->polygonFast, box->polygon);
    ASSERT_EQ(box->surfaces().size(), 1u);
    EXPECT_EQ(box->surfaces(), box->surfacesFast());
    // Four points give four segments because the chain is a loop and the closing side counts.
    EXPECT_EQ(box->surfaces()[0]->GetSurfacesWorld().size(), 4u);
}

TEST_F(PolygonDataTest, RaycastCountsOnlyPointsStrictlyInside) {
    auto* box = Add<BoxPolygon>();
    box->point_A = {-0.5f, 0};
    box->point_B = {0.5f, 2};
    box->baseDepth = 0.3f;
    box->Initialize();
    struct Case {
        Vector2 point;
        bool hit;
    };
    // Points on a side or a corner miss, unlike on a pipe, where the edge is a hit with no depth.
    // The base depth is written on a miss as well.
    for (const Case c :
         {Case{{0, 1}, true}, Case{{0.5f, 1}, false}, Case{{-0.5f, 0}, false}, Case{{2, 1}, false}}) {
        float depth = 0;
        EXPECT_EQ(box->Raycast(c.point, depth), c.hit) << c.point.x << ", " << c.point.y;
        EXPECT_FLOAT_EQ(depth, 0.3f);
    }
}

TEST_F(PolygonDataTest, TwoPointOutlineHasNoPiecesButKeepsItsChain) {
    auto* line = Add<CustomPolygon>();
    line->polygonVertices = {{0, 0}, {1, 0}};
    line->Initialize();
    // Two points enclose no area, so there are no pieces and even the middle of the segment is a
    // miss.
    EXPECT_TRUE(line->polygon->convexPolygons().empty());
    float depth = 0;
    EXPECT_FALSE(line->Raycast({0.5f, 0}, depth));
    ASSERT_EQ(line->surfaces().size(), 1u);
    EXPECT_EQ(line->surfaces()[0]->GetSurfacesWorld().size(), 2u) << "the segment and the closing one back";

    auto* model = Add<ModelPolygon>();
    model->points = {{0, 0}, {0, 1}, {1, 1}};
    model->Initialize();
    EXPECT_EQ(model->polygon->vertices(), model->points);
    // A higher priority runs earlier, so modules of normal priority can rely on a finished model
    // outline.
    EXPECT_GT(model->Priority(), line->Priority()) << "model outlines are made before the others";
}

TEST_F(PolygonDataTest, ComposedDepthFollowsTheVariablesWithoutANewOutline) {
    auto* box = Add<BoxPolygon>();
    auto* variables = box->sceneObject()->AddComponent<Variables::VariablesModule>();
    variables->doubleVariables.SetValue("depth", 2.0, {true, false});
    box->composedBaseDepth.input = "depth * 2";
    box->composedBaseDepth.variables = variables;
    box->isComposedDepth = true;
    box->Initialize();
    // Holding the pointer lets the test tell a rebuilt outline from the same one, even if the
    // points were equal.
    const auto outline = box->polygon;
    int published = 0;
    // Adding a handler to onChange also runs it once, which accounts for the single count expected
    // below.
    box->onChange += engine::Handler<>::Keyed(engine::HandlerKey(&published), [&] { ++published; });
    std::vector<float> told;
    box->SubscribeToComposedDepth(
        engine::Handler<>::Keyed(engine::HandlerKey(&told), [&] { told.push_back(box->BaseDepth()); }));

    variables->doubleVariables.GetVariable("depth")->SetValue(3.0);
    float depth = 0;
    ASSERT_TRUE(box->Raycast({0.5f, 0.5f}, depth));
    EXPECT_FLOAT_EQ(depth, 6);
    // The subscriber is told at once, 2 * 2 = 4, and again after the variable changes, 3 * 2 = 6.
    EXPECT_EQ(told, (std::vector<float>{4, 6}));
    EXPECT_EQ(box->polygon, outline);
    EXPECT_EQ(published, 1) << "only the subscription's own first run";

    // With the flag off, the fixed baseDepth counts again and the expression is ignored.
    // Subscribing then does not even make the first call, as a fixed depth has nothing to follow.
    box->isComposedDepth = false;
    EXPECT_FLOAT_EQ(box->BaseDepth(), 0);
    int fixedTold = 0;
    box->SubscribeToComposedDepth(
        engine::Handler<>::Keyed(engine::HandlerKey(&fixedTold), [&] { ++fixedTold; }));
    EXPECT_EQ(fixedTold, 0);
}

}  // namespace
}  // namespace Tavo
