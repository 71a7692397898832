/*
 * Checks that a pipe surface picks the chosen sides out of a pipe's outline and links neighbouring
 * sides into open chains. The surface reads the pipe through pipeData, runs it first if needed,
 * and rebuilds its chains when the pipe publishes a new outline.
 */
#include "src/parts/geometry/PipeSurface.h"

#include "src/parts/geometry/CustomPipe.h"
#include "tests/parts/geometry/PipeShapesTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class PipeSurfaceTest : public testing::ShapeModuleTest {
protected:
    // Three cross-sections of width 2 at heights 0, 1, 2: outline (-1,0) (-1,1) (-1,2) (1,2) (1,1) (1,0).
    PipeSurface* MakeSurface(bool left, bool top, bool right, bool bottom) {
        auto* pipe = Add<CustomPipe>();
        pipe->composedShape.points.clear();
        for (int i = 0; i <= 2; ++i)
            pipe->composedShape.points.emplace_back(Vector2(0, float(i)), Vector2(2, 0));
        // Reduction would drop the points at height 1 from the physics outline, as they lie on
        // straight sides. With it off both outlines keep all six points.
        pipe->reduceResolution = false;
        auto* surface = pipe->sceneObject()->AddComponent<PipeSurface>();
        surface->pipeData = pipe;
        surface->left = left;
        surface->top = top;
        surface->right = right;
        surface->bottom = bottom;
        return surface;
    }
};

TEST_F(PipeSurfaceTest, ChosenSidesJoinWhereTheyMeet) {
    struct Case {
        const char* name;
        bool left, top, right, bottom;
        std::vector<std::vector<Vector2>> chains;
    };
    // Chains follow the outline's order: up the left, across the top, down the right, back along
    // the bottom. Sides that do not touch give separate chains. Bottom ends at (-1, 0) where left
    // begins, so that pair starts with the bottom. With all four sides the first point is repeated
    // at the end.
    const Case cases[] = {
        {"left and right", true, false, true, false, {{{-1, 0}, {-1, 1}, {-1, 2}}, {{1, 2}, {1, 1}, {1, 0}}}},
        {"left, top and right",
         true,
         true,
         true,
         false,
         {{{-1, 0}, {-1, 1}, {-1, 2}, {1, 2}, {1, 1}, {1, 0}}}},
        {"all four", true, true, true, true, {{{-1, 0}, {-1, 1}, {-1, 2}, {1, 2}, {1, 1}, {1, 0}, {-1, 0}}}},
        {"bottom and left join round the corner",
         true,
         false,
         false,
         true,
         {{{1, 0}, {-1, 0}, {-1, 1}, {-1, 2}}}},
        {"top alone", false, true, false, false, {{{-1, 2}, {1, 2}}}},
        {"none", false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipeSurface* surface = MakeSurface(c.left, c.top, c.right, c.bottom);
        surface->Initialize();  // the pipe has not run yet: the surface runs it first
        ASSERT_EQ(surface->surfaces().size(), c.chains.size());
        for (std::size_t i = 0; i < c.chains.size(); ++i) {
            ExpectPoints(surface->surfaces()[i]->points, c.chains[i]);
            // Even the chain of all four sides is not marked as a loop, since its repeated point
            // already closes it; a loop would add one more segment.
            EXPECT_FALSE(surface->surfaces()[i]->loop);
            EXPECT_EQ(surface->surfaces()[i]->owner.Get(), surface->pipeData->transform());
        }
    }
}

TEST_F(PipeSurfaceTest, FollowsThePipesNewOutlines) {
    PipeSurface* surface = MakeSurface(false, true, false, false);
    auto* pipe = static_cast<CustomPipe*>(surface->pipeData.Get());
    pipe->Initialize();
    surface->Initialize();
    pipe->cut = 1;
    pipe->Output();
    // A cut of 1 moves the left edge to the centre, so the top shrinks from -1..1 to 0..1 without
    // another call on the surface.
    ExpectPoints(surface->surfaces()[0]->points, {{0, 2}, {1, 2}});
}

}  // namespace
}  // namespace Tavo
