/*
 * Checks the cross-section points of a pipe, the lists that split them at chosen heights, and the
 * plain ranges used to bound the split. Splitting changes a list in place and interpolates
 * position and width between the neighbouring points. Lists split together end up with the same
 * heights, so their points can be paired by index.
 */
#include "src/parts/geometry/PipeSegmentList.h"

#include "src/foundation/util/PipeShape.h"
#include "src/parts/geometry/Line.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Centres at heights 0, 1 and 3, widths 2, 1 and 3.
PipeSegmentList MakeList() {
    PipeShape shape;
    shape.AddPoint({0, 0}, {2, 0});
    shape.AddPoint({0, 1}, {1, 0});
    shape.AddPoint({0, 3}, {3, 0});
    return PipeSegmentList(shape.points);
}

void ExpectSame(const PipePoint& a, const PipePoint& b) {
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.width, b.width);
    EXPECT_FLOAT_EQ(a.height, b.height);
    EXPECT_FLOAT_EQ(a.cutLeft, b.cutLeft);
    EXPECT_FLOAT_EQ(a.cutRight, b.cutRight);
}

// Splitting at heights that already exist must neither duplicate points nor disturb their cuts.
// The copy is taken first because Split rewrites the list.
TEST(PipeSegmentListTest, SplittingAtItsOwnHeightsChangesNothing) {
    PipeSegmentList list = MakeList();
    const PipeSegmentList before = list;
    list.Split(list.GetSplitHeights());
    ASSERT_EQ(list.points.size(), before.points.size());
    for (std::size_t i = 0; i < list.points.size(); ++i) ExpectSame(list.points[i], before.points[i]);
    EXPECT_FLOAT_EQ(list.GetRange().end, 3);
}

TEST(PipeSegmentListTest, AnExtraHeightInsertsOneInterpolatedPoint) {
    PipeSegmentList list = MakeList();
    list.Split({0, 1, 2, 3});
    ASSERT_EQ(list.points.size(), 4u);
    // Height 2 is halfway between the points at 1 and 3, so the width is halfway between 1 and 3
    // as well.
    EXPECT_FLOAT_EQ(list.points[2].height, 2);
    EXPECT_EQ(list.points[2].position, Vector2(0, 2));
    EXPECT_EQ(list.points[2].width, Vector2(2, 0));
    EXPECT_FLOAT_EQ(list.points[3].height, 3);
}

TEST(PipeSegmentListTest, SplitAllBringsListsToTheirCommonHeightsWithinTheRange) {
    PipeSegmentList a = MakeList();
    PipeShape other;
    other.AddPoint({0, 0}, {1, 0});
    other.AddPoint({0, 0.5f}, {1, 0});
    other.AddPoint({0, 3}, {1, 0});
    other.AddPoint({0, 4}, {1, 0});
    PipeSegmentList b(other.points);
    HeightSplit* lists[] = {&a, &b};
    // Heights are merged in rising order, shared ones appear once, and 4 is left out because it
    // lies beyond the range.
    EXPECT_EQ(HeightSplit::CollectHeights({0, 3}, lists), (std::vector<float>{0, 0.5f, 1, 3}));
    HeightSplit::SplitAll({0, 3}, lists);
    EXPECT_EQ(a.GetSplitHeights(), (std::vector<float>{0, 0.5f, 1, 3}));
    EXPECT_EQ(b.GetSplitHeights(), (std::vector<float>{0, 0.5f, 1, 3}));
    // At 0.5 the width is halfway from 2 to 1. The second list gains a point at 1 and loses its
    // point at 4.
    EXPECT_EQ(a.points[1].width, Vector2(1.5f, 0));

    // With no points there is nothing to interpolate from, so an empty list stays empty.
    PipeSegmentList empty;
    empty.Split({0, 1});
    EXPECT_TRUE(empty.points.empty());
}

TEST(PipeShapeTest, PointsAndWidthsAlongThePipe) {
    PipeShape shape;
    shape.AddPoint({0, 0}, {2, 0});
    shape.AddPointByEnd({1, 4}, {2, 0});
    // The centre is the given end less half the width: 1 - 2 / 2 = 0.
    EXPECT_EQ(shape.points[1].position, Vector2(0, 4)) << "the given point is the right end";
    EXPECT_FLOAT_EQ(shape.points[1].height, 4);
    EXPECT_EQ(shape.points[1].GetPoint(-1), Vector2(-1, 4));
    EXPECT_EQ(shape.points[1].GetPoint(1), Vector2(1, 4));

    PipeShape taper;
    taper.AddPoint({0, 0}, {2, 0});
    taper.AddPoint({0, 2}, {1, 0});
    struct Case {
        float height;
        float width;
    };
    // Heights outside the pipe take the width of the nearest end: -1 gives 2 and 5 gives 1.
    for (const Case c : {Case{-1, 2}, Case{0, 2}, Case{1, 1.5f}, Case{2, 1}, Case{5, 1}})
        EXPECT_FLOAT_EQ(taper.GetWidthAtHeight(c.height).x, c.width) << c.height;

    // Equal heights leave no span to divide by, so this needs a case of its own.
    const PipePoint same = PipePoint::LerpByHeight(taper.points[0], taper.points[0], 1);
    EXPECT_EQ(same.width, Vector2(2, 0)) << "equal heights take the first point";
    EXPECT_FLOAT_EQ(PipePoint::Lerp(taper.points[0], taper.points[1], 2).height, 2) << "t is clamped";
}

TEST(LineTest, RangesAndTheirFractions) {
    const Line line = Line::FromCenterAndSize(2, 4);
    EXPECT_FLOAT_EQ(line.start, 0);
    EXPECT_FLOAT_EQ(line.end, 4);
    EXPECT_FLOAT_EQ(Line::FromStartAndSize(1, 2).end, 3);
    EXPECT_FLOAT_EQ(line.Lerp(0.25f), 1);
    EXPECT_FLOAT_EQ(line.Lerp(2), 4);
    EXPECT_FLOAT_EQ(line.InverseLerp(3), 0.75f);
    EXPECT_FLOAT_EQ(line.InverseLerp(-3), 0);
    // A range of no length has no fraction to work out; the answer is 0, not a division by zero.
    EXPECT_FLOAT_EQ(Line(1, 1).InverseLerp(1), 0);
}

}  // namespace
}  // namespace Tavo
