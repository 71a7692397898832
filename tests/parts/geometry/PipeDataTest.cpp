/*
 * Checks how the pipe modules turn widths, heights, curves or another pipe's points into an
 * outline, a reduced physics outline and surfaces. A test sets the fields on a new module, then
 * calls Initialize or Output, and reads what was published. Cuts are applied as shares of the full
 * width at each point, and Raycast turns the same cross-sections into a depth. Bad authoring data
 * must throw before anything is published.
 */
#include "src/parts/geometry/PipeData.h"

#include "src/parts/geometry/CopyPipe.h"
#include "src/parts/geometry/CurvePipe.h"
#include "src/parts/geometry/CustomPipe.h"
#include "src/parts/geometry/SimplePipe.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// The tapered pipe is handed back before it is initialized, so a test can still change its cuts
// and then build it once.
class PipeDataTest : public testing::ShapeModuleTest {
protected:
    // Widths 2 and 1 from height 0 to 3.
    SimplePipe* MakeTaperedPipe() {
        auto* pipe = Add<SimplePipe>("Tank");
        Set(pipe->width_a, 2);
        Set(pipe->width_b, 1);
        Set(pipe->height_a, 0);
        Set(pipe->height_b, 3);
        return pipe;
    }
};

TEST_F(PipeDataTest, SimplePipeOutlineRunsUpTheLeftAndBackDownTheRight) {
    SimplePipe* pipe = MakeTaperedPipe();
    pipe->Initialize();
    ExpectPoints(pipe->polygon->vertices(), {{-1, 0}, {-0.5f, 3}, {0.5f, 3}, {1, 0}});
    EXPECT_FLOAT_EQ(pipe->pipe->points[1].height, 3);
    // Both names hold the same polygon object here, not two equal ones.
    EXPECT_EQ(pipe->polygonFast, pipe->polygon) << "four points are never reduced";
    ASSERT_EQ(pipe->surfaces().size(), 1u);
    EXPECT_TRUE(pipe->surfaces()[0]->loop);
}

TEST_F(PipeDataTest, CutsKeepTheChosenShareOfTheWidth) {
    struct Case {
        float cut;
        std::vector<Vector2> outline;
    };
    // A positive cut trims the left side by half its value as a share of the width, a negative one
    // the right. With cut 0.5 the share is 0.25, so the left edge moves to -1 + 0.25 * 2 = -0.5 at
    // the bottom and -0.5 + 0.25 * 1 = -0.25 at the top. A cut of 3 is clamped, which leaves both
    // sides on the right edge.
    const Case cases[] = {
        {1, {{0, 0}, {0, 3}, {0.5f, 3}, {1, 0}}},
        {-1, {{-1, 0}, {-0.5f, 3}, {0, 3}, {0, 0}}},
        {0.5f, {{-0.5f, 0}, {-0.25f, 3}, {0.5f, 3}, {1, 0}}},
        {3, {{1, 0}, {0.5f, 3}, {0.5f, 3}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        SimplePipe* pipe = MakeTaperedPipe();
        pipe->cut = c.cut;
        pipe->Output();
        ExpectPoints(pipe->polygon->vertices(), c.outline);
    }
}

TEST_F(PipeDataTest, AdvancedCutsTakeOneEntryForAllOrOnePerPoint) {
    SimplePipe* pipe = MakeTaperedPipe();
    pipe->advancedCut = true;
    // One entry serves both points: 0.25 to 0.75 of width 2 runs from -0.5 to 0.5, and of width 1
    // from -0.25 to 0.25.
    pipe->advancedCutData.cuts = {{0.25f, 0.75f}};
    pipe->Output();
    ExpectPoints(pipe->polygon->vertices(), {{-0.5f, 0}, {-0.25f, 3}, {0.25f, 3}, {0.5f, 0}});
    // With two entries each point has its own: the bottom keeps its left half, -1 to 0, and the
    // top its right half, 0 to 0.5.
    pipe->advancedCutData.cuts = {{0, 0.5f}, {0.5f, 1}};
    pipe->Output();
    ExpectPoints(pipe->polygon->vertices(), {{-1, 0}, {0, 3}, {0.5f, 3}, {0, 0}});
    EXPECT_FLOAT_EQ(pipe->pipe->points[1].cutLeft, 0.5f);
}

TEST_F(PipeDataTest, AuthoringErrorsFailWithTheModulesName) {
    SimplePipe* cutPipe = MakeTaperedPipe();
    cutPipe->advancedCut = true;
    cutPipe->advancedCutData.cuts = {{0, 1}, {0, 1}, {0, 1}};
    auto* curve = Add<CurvePipe>("Nose");
    SetPoints(curve->points, {{1, 0}, {1, 1}, {0, 2}});
    // Three control points make one curve, and one sample is too few for it.
    curve->pointCount = {1};
    auto* shortCounts = Add<CurvePipe>("Fairing");
    // Neighbouring curves share an end point, so n curves take 2n + 1 control points. Five points
    // are two curves and need two counts; the four points of the next module fit no number of
    // curves.
    SetPoints(shortCounts->points, {{1, 0}, {1, 1}, {0, 2}, {0, 3}, {0, 4}});
    shortCounts->pointCount = {3};
    auto* evenPoints = Add<CurvePipe>("Cone");
    SetPoints(evenPoints->points, {{1, 0}, {1, 1}, {0, 2}, {0, 3}});
    evenPoints->pointCount = {3, 3};
    struct Case {
        PipeData* module;
        std::string message;
    };
    const Case cases[] = {
        {cutPipe, "SimplePipe on \"Tank\": advancedCutData has 3 cuts for 2 points"},
        {curve, "CurvePipe on \"Nose\": curve 0 has a pointCount of 1"},
        {shortCounts, "CurvePipe on \"Fairing\": pointCount has 1 entries for 2 curves"},
        {evenPoints, "CurvePipe on \"Cone\": 4 control points"},
    };
    for (const Case& c : cases) {
        try {
            c.module->Output();
            ADD_FAILURE() << c.message << ": no error";
        } catch (const std::runtime_error& e) {
            // The message is searched for as a part of the text, so the error may carry more words
            // around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(c.module->polygon, nullptr) << c.message << ": nothing is published";
    }
}

// The exception has to pass through the part's own set-up, not be swallowed there, so that a part
// with a bad pipe does not count as initialized.
TEST_F(PipeDataTest, ABrokenPipeFailsThePartsSetUp) {
    Part* part = testing::StandInRockets::MakePart("Nose");
    auto* curve = part->sceneObject()->AddComponent<CurvePipe>();
    SetPoints(curve->points, {{1, 0}, {1, 1}, {0, 2}});
    curve->pointCount = {1};
    EXPECT_THROW(part->InitializePart(), std::runtime_error);
    EXPECT_EQ(curve->polygon, nullptr);
}

TEST_F(PipeDataTest, RaycastRisesFromTheEdgesToTheCentreLine) {
    auto* pipe = Add<SimplePipe>();
    Set(pipe->width_a, 2);
    Set(pipe->width_b, 2);
    Set(pipe->height_a, 0);
    Set(pipe->height_b, 4);
    pipe->Initialize();
    struct Case {
        Vector2 point;
        bool hit;
        float depth;
    };
    // Depth grows linearly from 0 at an edge to the half width at the centre: at x = 0.5 with half
    // width 1 it is 0.5. A point on the edge is a hit. The start value of -1 shows that depth is
    // written on a miss too.
    const Case cases[] = {
        {{0, 2}, true, 1}, {{1, 2}, true, 0}, {{0.5f, 1}, true, 0.5f}, {{3, 2}, false, 0}, {{0, 5}, false, 0},
    };
    for (const Case& c : cases) {
        float depth = -1;
        EXPECT_EQ(pipe->Raycast(c.point, depth), c.hit) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(depth, c.depth, 1e-5f) << c.point.x << ", " << c.point.y;
    }
    pipe->baseDepth = 0.25f;
    pipe->depthMultiplier = 2;
    float depth = 0;
    ASSERT_TRUE(pipe->Raycast({0, 2}, depth));
    // Base depth plus depth times the multiplier: 0.25 + 1 * 2. Both fields take effect without a
    // new Output.
    EXPECT_NEAR(depth, 2.25f, 1e-5f);
}

TEST_F(PipeDataTest, ReducePointsDropsOnlyPointsCloseToTheChord) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<Vector2> kept;
    };
    // Distance is measured to the chord between kept points. A point 0.2 off goes and one 0.25 off
    // stays; once (2, 0.25) is kept, (1, 0) lies only about 0.12 from the new chord and goes. In
    // the closed case the first and last points coincide, so their chord has no length, yet the
    // corners must survive.
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {"straight run", {{0, 0}, {1, 0.1f}, {2, 0}, {3, -0.2f}, {4, 0}}, {{0, 0}, {4, 0}}},
        {"a point 0.25 off", {{0, 0}, {1, 0}, {2, 0.25f}, {3, 0}, {4, 0}}, {{0, 0}, {2, 0.25f}, {4, 0}}},
        {"a corner", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, {{0, 0}, {0, 2}, {2, 2}}},
        {"closed back to the start",
         {{0, 0}, {0, 2}, {0, 4}, {1, 4}, {1, 0}, {0, 0}},
         {{0, 0}, {0, 4}, {1, 4}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(PipeData::ReducePoints(c.points, PipeData::kReduceTolerance), c.kept);
    }
}

TEST_F(PipeDataTest, LongStraightPipesGetAReducedPhysicsOutline) {
    auto* pipe = Add<CustomPipe>();
    // A new custom pipe already holds two points, which would otherwise stay below the new column.
    pipe->composedShape.points.clear();
    for (int i = 0; i <= 4; ++i) pipe->composedShape.points.emplace_back(Vector2(0, float(i)), Vector2(2, 0));
    pipe->Initialize();
    // Five cross-sections give two vertices each. The full outline keeps all ten, while the
    // physics outline drops the ones in the middle of the straight sides.
    EXPECT_EQ(pipe->polygon->vertices().size(), 10u);
    ExpectPoints(pipe->polygonFast->vertices(), {{-1, 0}, {-1, 4}, {1, 4}, {1, 0}});
    ASSERT_EQ(pipe->surfacesFast().size(), 1u);
    EXPECT_EQ(pipe->surfacesFast()[0]->points.size(), 4u);
    EXPECT_EQ(pipe->surfaces()[0]->points.size(), 10u);

    pipe->reduceResolution = false;
    pipe->Output();
    EXPECT_EQ(pipe->polygonFast, pipe->polygon);
}

TEST_F(PipeDataTest, CustomPipeDefaultsToAUnitColumnAndFollowsItsPoints) {
    auto* pipe = Add<CustomPipe>();
    pipe->Initialize();
    ExpectPoints(pipe->polygon->vertices(), {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}});
}

TEST_F(PipeDataTest, CurvePipeSamplesEachCurveAndAddsSharedEndsOnce) {
    auto* pipe = Add<CurvePipe>();
    SetPoints(pipe->points, {{1, 0}, {1, 1}, {1, 2}, {0.5f, 3}, {0, 4}});
    pipe->pointCount = {3, 3};
    Set(pipe->scale, {2, 1});
    pipe->Initialize();
    // Two curves of three samples share the point at height 2, so five points come out, not six.
    // The middle sample of the second curve is 0.25 * 1 + 0.5 * 0.5 + 0.25 * 0 = 0.5, which the x
    // scale of 2 turns into 1.
    ExpectPoints(pipe->GetPoints(), {{2, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 4}});
    ASSERT_EQ(pipe->pipe->points.size(), 5u);
    EXPECT_NEAR(pipe->pipe->points[3].width.x, 2, 1e-5f) << "x is the half width";
    EXPECT_NEAR(pipe->pipe->points[4].height, 4, 1e-5f);
}

TEST_F(PipeDataTest, CopyPipeCopiesPointsAndCutsThemAgain) {
    SimplePipe* source = MakeTaperedPipe();
    source->cut = 1;
    auto* copy = Add<CopyPipe>();
    copy->input = source;
    copy->cut = -1;
    source->Initialize();
    copy->Initialize();
    // The copy's cut works on the full width, not on what the source's cut left: the left edge is
    // back at -1 and only the right half is gone.
    ExpectPoints(copy->polygon->vertices(), {{-1, 0}, {-0.5f, 3}, {0, 3}, {0, 0}});
    EXPECT_FLOAT_EQ(source->pipe->points[0].cutLeft, 0.5f) << "the source's own points keep its cuts";
    EXPECT_NE(copy->pipe, source->pipe);

    source->width_a.SetValue(4);  // rebuilds the source, which rebuilds the copy
    EXPECT_NEAR(copy->polygon->vertices()[0].x, -2, 1e-5f);
}

}  // namespace
}  // namespace Tavo
