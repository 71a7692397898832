/*
 * Tests Rect containment, overlap, edge setters, derived values and equality. A rect is a corner
 * plus a signed size, and a negative size describes the same area from the opposite corner.
 * Containment is half-open: the lower edges belong to the rect and the upper ones do not,
 * whichever corner is stored.
 */
#include "engine/math/Rect.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace engine {

static void PrintTo(Rect r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Evaluated at compile time, so MinMaxRect, the constructor and equality must all stay constexpr.
// The size is 4 - 1 = 3 by 6 - 2 = 4.
static_assert(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    struct Case {
        const char* name;
        Rect rect;
        Vector2 point;
        bool inside;
    };
    const Rect r{0, 0, 10, 5};
    // The same area described from the opposite corner.
    const Rect inverted{10, 5, -10, -5};
    // Only the width is negative, so each axis has to be put in order on its own.
    const Rect invertedX{10, 0, -10, 5};
    // The inverted rects are stored from x = 10 but cover 0 to 10, so their stored corner is
    // outside and the computed one inside.
    const Case cases[] = {
        {"min corner", r, {0, 0}, true},
        {"centre", r, {5, 2.5f}, true},
        {"just inside the max corner", r, {9.999999f, 4.9999995f}, true},
        {"on the max x edge", r, {10, 2}, false},
        {"on the max y edge", r, {5, 5}, false},
        {"max corner", r, {10, 5}, false},
        {"just left of the min edge", r, {-1e-7f, 2}, false},
        {"just below the min edge", r, {5, -1e-7f}, false},
        {"NaN", r, {kNaN, 2}, false},
        {"infinitely far", r, {kInf, 2}, false},
        {"inverted: low corner", inverted, {0, 0}, true},
        {"inverted: centre", inverted, {5, 2.5f}, true},
        {"inverted: high corner", inverted, {10, 5}, false},
        {"inverted: outside", inverted, {11, 2}, false},
        {"inverted x only: low edge", invertedX, {0, 0}, true},
        {"inverted x only: high edge", invertedX, {10, 0}, false},
        {"zero size holds nothing", Rect{3, 3, 0, 0}, {3, 3}, false},
        {"zero width holds nothing", Rect{3, 3, 0, 5}, {3, 4}, false},
        {"negative corner", Rect{-20, -10, 5, 5}, {-15.5f, -5.5f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.name << ": " << ::testing::PrintToString(c.rect)
                                                      << " point " << c.point.x << ", " << c.point.y;
    }
}

TEST(RectTest, TiledRectsNeverShareAPoint) {
    const Rect left{0, 0, 1, 1};
    const Rect right{1, 0, 1, 1};
    for (float y : {0.0f, 0.5f, 0.999f}) {
        const Vector2 seam{1, y};
        // Unequal results mean exactly one of the two contains the point, so this catches a gap at
        // the seam as well as a double hit.
        EXPECT_NE(left.Contains(seam), right.Contains(seam)) << "y=" << y;
    }
}

TEST(RectTest, Overlaps) {
    struct Case {
        const char* name;
        Rect a;
        Rect b;
        bool overlap;
    };
    const Rect r{0, 0, 10, 10};
    // Touching edges share no area and do not count. In the plus case neither rect has a corner
    // inside the other, so a test based on corners would miss it.
    const Case cases[] = {
        {"same", r, r, true},
        {"partial", r, {5, 5, 10, 10}, true},
        {"contained", r, {2, 2, 1, 1}, true},
        {"containing", {2, 2, 1, 1}, r, true},
        {"touching on the right", r, {10, 0, 5, 5}, false},
        {"touching on top", r, {0, 10, 5, 5}, false},
        {"touching at a corner", r, {10, 10, 1, 1}, false},
        {"apart", r, {20, 20, 1, 1}, false},
        {"apart on x only", r, {-5, 2, 4, 4}, false},
        {"crossing like a plus", {4, -5, 2, 20}, {-5, 4, 20, 2}, true},
        {"inverted partner", r, {15, 15, -10, -10}, true},
        {"inverted partner apart", r, {30, 30, -10, -10}, false},
        {"both inverted", {10, 10, -10, -10}, {12, 12, -4, -4}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.name;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
    // One rect is carried through all the steps, so each expectation builds on the one before.
    // Raising the left edge from 1 to 3 keeps the right edge at 11, so the width drops from 10 to
    // 8.
    Rect r{1, 2, 10, 20};
    r.SetXMin(3);
    EXPECT_EQ(r, Rect(3, 2, 8, 20));
    r.SetYMin(-2);
    EXPECT_EQ(r, Rect(3, -2, 8, 24));
    r.SetXMax(5);
    EXPECT_EQ(r, Rect(3, -2, 2, 24));
    r.SetYMax(0);
    EXPECT_EQ(r, Rect(3, -2, 2, 2));
    // Dragging an edge past the other turns the rect inside out; it still covers the span.
    r.SetXMin(8);
    // xMax is x plus width, 8 - 3 = 5, and not the larger of the two edges; Contains still has to
    // cover 5 to 8.
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_LT(r.width, 0.0f);
    EXPECT_TRUE(r.Contains({6, -1}));
    EXPECT_FALSE(r.Contains({4, -1}));
}

TEST(RectTest, DerivedValues) {
    const Rect r = Rect::MinMaxRect(-4, 1, 6, 3);
    EXPECT_EQ(r, Rect(-4, 1, 10, 2));
    EXPECT_EQ(r.xMin(), -4.0f);
    EXPECT_EQ(r.yMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 6.0f);
    EXPECT_EQ(r.yMax(), 3.0f);
    EXPECT_EQ(r.center(), Vector2(1, 2));
    EXPECT_EQ(r.size(), Vector2(10, 2));
    EXPECT_EQ(r.position(), Vector2(-4, 1));
    Rect moved = r;
    // Moving the centre keeps the size, so the corner becomes 0 - 10 / 2 = -5 and 0 - 2 / 2 = -1.
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved, Rect(-5, -1, 10, 2));
}

TEST(RectTest, EqualityIsExact) {
    EXPECT_EQ(Rect(1, 2, 3, 4), Rect(1, 2, 3, 4));
    EXPECT_NE(Rect(1, 2, 3, 4), Rect(1, 2, 3, std::nextafter(4.0f, 5.0f)));
    // NaN differs from itself, so a rect holding one is unequal even to an identical copy.
    EXPECT_NE(Rect(kNaN, 0, 0, 0), Rect(kNaN, 0, 0, 0));
}

}  // namespace
}  // namespace engine
