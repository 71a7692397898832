/*
 * Checks the splitting of an outline into convex, counter-clockwise pieces, and the small
 * geometric helpers behind it. Simple outlines, including random ones and spirals, are judged by
 * the properties of their pieces, while a few small ones pin the exact corners and order. Outlines
 * that cross themselves need only finish with at most one warning. A fixture collects the log's
 * warnings, so the tests can tell a normal finish from a split that was cut short.
 */
#include "src/parts/geometry/PolygonDecomposer.h"

#include "tests/parts/geometry/RandomOutlines.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::Vector2;
using Tavo::ConvexPolygon;
using Tavo::PolygonDecomposer;
using Tavo::Vertices;

namespace {

using Outline = std::vector<Vector2>;

// Collects the warnings written while a test runs, with the stderr echo off.
class WarningCapture : public testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so the echo switched off here has to be switched
        // on again in TearDown.
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Warning) warnings.emplace_back(message);
                               });
    }
    void TearDown() override {
        // The subscribed handler holds a pointer to this fixture, so it must be removed before the
        // fixture is destroyed. The key is the same address that was used to subscribe.
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    std::vector<std::string> warnings;
};

using PolygonDecomposerDecompose = WarningCapture;

float SignedArea(std::span<const Vector2> points) {
    return Vertices(points).GetSignedArea();
}

// Every corner turns left or goes straight on.
bool IsConvex(const ConvexPolygon& piece) {
    const std::vector<Vector2>& v = piece.vertices();
    // Each corner is tested with its next two, wrapping at the end so that the closing corners
    // count. Area is positive for a left turn, and the small negative limit forgives rounding on
    // nearly straight corners.
    for (std::size_t k = 0; k < v.size(); ++k)
        if (PolygonDecomposer::Area(v[k], v[(k + 1) % v.size()], v[(k + 2) % v.size()]) < -1e-4f)
            return false;
    return true;
}

std::string Describe(std::span<const Vector2> points) {
    std::string text;
    for (const Vector2& p : points) text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

void ExpectSamePoints(const std::vector<Vector2>& got, const Outline& want, const std::string& what) {
    // A different size ends the helper before the loop could index past the shorter list. Corners
    // are compared in order, so the starting corner matters too.
    ASSERT_EQ(got.size(), want.size()) << what << ": " << Describe(got);
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_FLOAT_EQ(got[k].x, want[k].x) << what << " corner " << k;
        EXPECT_FLOAT_EQ(got[k].y, want[k].y) << what << " corner " << k;
    }
}

// Pieces must be convex, counter-clockwise and tile the outline.
void ExpectSoundPieces(const Outline& outline, const std::vector<ConvexPolygon>& pieces,
                       const std::string& what) {
    ASSERT_FALSE(pieces.empty()) << what;
    float sum = 0.0f;
    for (const ConvexPolygon& piece : pieces) {
        EXPECT_TRUE(IsConvex(piece)) << what << ": " << Describe(piece.vertices());
        EXPECT_GT(SignedArea(piece.vertices()), 0.0f) << what << ": " << Describe(piece.vertices());
        sum += SignedArea(piece.vertices());
    }
    // The outline may run clockwise and have a negative area, while the pieces are positive, hence
    // the absolute value. The tolerance scales with size: an area of 16 allows 0.0016.
    const float area = std::fabs(SignedArea(outline));
    EXPECT_NEAR(sum, area, 1e-4f * area) << what;
}

}  // namespace

TEST_F(PolygonDecomposerDecompose, ConvexOutlinesComeBackAsOneCounterClockwisePiece) {
    struct Case {
        const char* what;
        Outline outline;
        Outline piece;
    };
    // A clockwise outline comes back reversed, so its last corner becomes the first; a
    // counter-clockwise one keeps its start. The flat triangle has area 0, which does not count as
    // counter-clockwise, so it is reversed as well.
    const Case cases[] = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"counter-clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"point in the middle of a straight side",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
         {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"clockwise triangle", {{0, 0}, {0, 1}, {1, 0}}, {{1, 0}, {0, 1}, {0, 0}}},
        // Three points are never simplified, not even when they lie on one line.
        {"flat triangle", {{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<ConvexPolygon> pieces = PolygonDecomposer::Decompose(c.outline);
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        ExpectSamePoints(pieces[0].vertices(), c.piece, c.what);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PolygonDecomposerDecompose, LeavesTheCallersPointsAlone) {
    // The outline is clockwise on purpose: it has to be reversed for the split, and that must
    // happen on a copy.
    const Outline clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Outline given = clockwise;
    PolygonDecomposer::Decompose(given);
    ExpectSamePoints(given, clockwise, "given points");
}

TEST_F(PolygonDecomposerDecompose, TooFewPointsGiveNoPieces) {
    // Fewer than three points enclose nothing, and the answer is an empty list, not an error.
    const Outline cases[] = {{}, {{0, 0}}, {{0, 0}, {1, 1}}};
    for (const Outline& outline : cases)
        EXPECT_TRUE(PolygonDecomposer::Decompose(outline).empty()) << outline.size() << " points";
}

TEST_F(PolygonDecomposerDecompose, NotchedSquareSplitsAtTheNotchSmallerPieceFirst) {
    struct Case {
        const char* what;
        Outline outline;
    };
    // The V and slanted notches have one inward corner each, (2, 2) and (1.5, 1), and the square
    // notch has two, (3, 2) and (1, 2). Hence at least two pieces, and no more than three.
    const Case cases[] = {
        {"V notch in the top side", {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 2}, {1, 4}, {0, 4}}},
        {"square notch in the top side", {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 2}, {1, 2}, {1, 4}, {0, 4}}},
        {"slanted notch, clockwise", {{0, 0}, {0, 4}, {1, 4}, {1.5f, 1}, {2.5f, 4}, {4, 4}, {4, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<ConvexPolygon> pieces = PolygonDecomposer::Decompose(c.outline);
        ExpectSoundPieces(c.outline, pieces, c.what);
        EXPECT_GE(pieces.size(), 2u) << c.what;
        EXPECT_LE(pieces.size(), 3u) << c.what;
        // Smaller means fewer corners here, not less area.
        EXPECT_LE(pieces.front().vertices().size(), pieces.back().vertices().size()) << c.what;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PolygonDecomposerDecompose, RandomSimpleOutlinesGiveSoundPieces) {
    // The fixed seed gives the same outlines on each run, so a failure can be repeated. Sizes 3 to
    // 64 with four rounds each make 248 outlines.
    engine::Random random(25);
    for (int count = 3; count <= 64; ++count) {
        for (int round = 0; round < 4; ++round) {
            const Outline outline = Tavo::testing::RandomSimpleOutline(random, count);
            ExpectSoundPieces(outline, PolygonDecomposer::Decompose(outline),
                              std::to_string(count) + " points: " + Describe(outline));
        }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PolygonDecomposerDecompose, SpiralGivesSoundPiecesWithoutWarning) {
    // More turns wind the arms deeper inside each other, so a cut that ignored the sides in
    // between would leave the outline and spoil the sum of the areas.
    for (float turns : {0.75f, 1.5f, 2.5f}) {
        const Outline outline = Tavo::testing::SpiralOutline(40, turns);
        ExpectSoundPieces(outline, PolygonDecomposer::Decompose(outline), std::to_string(turns) + " turns");
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PolygonDecomposerDecompose, EqualCrossingDistancesKeepTheFirstFound) {
    // The edge into the reflex corner (4, 3) runs on down through the corner (4, 0) of the bottom side,
    // which is offered twice at the same distance (as the end of the edges either side of it); the first
    // offer brings the corners left of it into the choice, and the cut goes straight down to it.
    const Outline outline = {{0, 0}, {4, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 3}, {2, 3}, {2, 6}, {0, 6}};
    const std::vector<ConvexPolygon> pieces = PolygonDecomposer::Decompose(outline);
    // The areas are 12, 9 and 9, together 30: the 6 by 6 square less its 2 by 3 notch. Order and
    // starting corners are pinned as well, so replacing the first of two equal distances by the
    // later one can show up here.
    ASSERT_EQ(pieces.size(), 3u);
    ExpectSamePoints(pieces[0].vertices(), {{4, 0}, {6, 0}, {6, 6}, {4, 6}}, "right of the cut");
    ExpectSamePoints(pieces[1].vertices(), {{0, 0}, {4, 0}, {4, 3}, {2, 3}}, "below the notch");
    ExpectSamePoints(pieces[2].vertices(), {{2, 3}, {2, 6}, {0, 6}, {0, 0}}, "left of the notch");
}

TEST_F(PolygonDecomposerDecompose, SelfCrossingOutlinesEndWithAtMostOneWarning) {
    struct Case {
        const char* what;
        Outline outline;
    };
    const Case cases[] = {
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"pentagram", {{0, 3}, {1.76f, -2.43f}, {-2.85f, 0.93f}, {2.85f, 0.93f}, {-1.76f, -2.43f}}},
        {"doubled square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"folded back", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {3, -1}, {3, 3}, {0, 3}}},
        {"squares touching at a corner", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}},
        {"zigzag", {{0, 0}, {4, 0}, {0, 2}, {4, 4}, {0, 4}, {2, 2}}},
    };
    for (const Case& c : cases) {
        // Warnings are cleared for each case, so the limit of one holds per call and not for the
        // whole table. The pieces are not judged, since crossing parts make the signed area
        // useless as a measure.
        warnings.clear();
        PolygonDecomposer::Decompose(c.outline);
        EXPECT_LE(warnings.size(), 1u) << c.what;
    }
}

TEST_F(PolygonDecomposerDecompose, RunawaySplittingStopsWithOneWarningNamingThePointCount) {
    // Each split of this self-crossing outline hands back a piece as large as the one it came from.
    const Outline zigzag = {{0, 0}, {4, 0}, {0, 2}, {4, 4}, {0, 4}, {2, 2}};
    const std::vector<ConvexPolygon> pieces = PolygonDecomposer::Decompose(zigzag);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("6 points"), std::string::npos) << warnings[0];
    // Stopping early still hands back the pieces made so far, so a caller gets a usable list
    // together with the warning.
    EXPECT_FALSE(pieces.empty());

    // A second call with the same outline has to warn again, which rules out a flag that silences
    // later calls.
    warnings.clear();
    PolygonDecomposer::Decompose(zigzag);
    EXPECT_EQ(warnings.size(), 1u) << "every call warns once";
}

TEST(PolygonDecomposerHelpers, LineIntersect) {
    struct Case {
        const char* what;
        Vector2 p1, p2, q1, q2;
        Vector2 want;
    };
    // Lines run on past their points: x = y and x + y = 4 meet at (2, 2), outside both pairs.
    // Parallel lines give (0, 0), the same value as the true crossing in the first case, so the
    // result alone does not tell the two apart.
    const Case cases[] = {
        {"axes", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}},
        {"beyond both segments", {0, 0}, {1, 1}, {4, 0}, {3, 1}, {2, 2}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}},
        // Small outlines have tiny determinants (here 1e-12, far below FLT_EPSILON); the lines still cross.
        {"nearly parallel, tiny", {0, 0}, {1e-4f, 0}, {0, 1e-4f}, {1e-4f, 1.0001e-4f}, {-1, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 got = PolygonDecomposer::LineIntersect(c.p1, c.p2, c.q1, c.q2);
        // The tiny case rests on a difference of 1e-8 between floats near 1e-4, whose spacing is
        // about 7e-12, so the result may be off by nearly 0.1 percent. The allowance therefore
        // grows with the expected x, to 0.002 at -1.
        EXPECT_NEAR(got.x, c.want.x, 1e-3f * (1.0f + std::fabs(c.want.x))) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.what;
    }
}

TEST(PolygonDecomposerHelpers, SegmentIntersect) {
    struct Case {
        const char* what;
        Vector2 p1, p2, p3, p4;
        bool firstIsSegment, secondIsSegment;
        bool found;
        Vector2 point;
    };
    // The flags decide whether a pair of points bounds its line: with the first unbounded, (2, 2)
    // is found although that segment ends at (1, 1). Meeting at the first points of both segments
    // is no crossing, but meeting at the end of the first one is. This keeps a shared starting
    // corner from counting as a hit.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, true, {1, 1}},
        {"past the end of the first", {0, 0}, {1, 1}, {0, 4}, {4, 0}, true, true, false, {}},
        {"past the end of the first, unbounded", {0, 0}, {1, 1}, {0, 4}, {4, 0}, false, true, true, {2, 2}},
        {"past the end of the second", {0, 0}, {4, 4}, {0, 2}, {1, 1.5f}, true, true, false, {}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, true, true, false, {}},
        {"meeting at the first points", {0, 0}, {1, 0}, {0, 0}, {0, 1}, true, true, false, {}},
        {"meeting at the end of the first", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true, true, true, {1, 0}},
    };
    for (const Case& c : cases) {
        const PolygonDecomposer::Crossing got =
            PolygonDecomposer::SegmentIntersect(c.p1, c.p2, c.p3, c.p4, c.firstIsSegment, c.secondIsSegment);
        EXPECT_EQ(got.found, c.found) << c.what;
        // The point is compared on a miss as well, where it must still hold its default value.
        EXPECT_FLOAT_EQ(got.point.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(got.point.y, c.point.y) << c.what;
    }
}

TEST(PolygonDecomposerHelpers, CopyIncludesBothEndsAndWraps) {
    const Vertices v(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    struct Case {
        int i, j;
        Outline want;
    };
    // Both indices may lie outside the list and are wrapped first: -1 is corner 4 and 5 is corner
    // 0. When the start lies after the end the copy runs over the end of the list, so 3..1 gives
    // corners 3, 4, 0, 1. Equal indices give one corner, not a full round.
    const Case cases[] = {
        {1, 3, {{1, 0}, {2, 0}, {3, 0}}},
        {3, 1, {{3, 0}, {4, 0}, {0, 0}, {1, 0}}},
        {-1, 1, {{4, 0}, {0, 0}, {1, 0}}},
        {4, 5, {{4, 0}, {0, 0}}},
        {2, 2, {{2, 0}}},
    };
    for (const Case& c : cases)
        ExpectSamePoints(PolygonDecomposer::Copy(c.i, c.j, v).points(), c.want,
                         std::to_string(c.i) + ".." + std::to_string(c.j));
}

TEST(PolygonDecomposerHelpers, CollinearSimplify) {
    struct Case {
        const char* what;
        Outline given;
        float tolerance;
        Outline want;
    };
    // The tolerance bounds twice the area of a corner and its two neighbours, not a distance. For
    // (1, 0.001) between (0, 0) and (2, 0) that is 0.002: within 0.01, but beyond 0. Three points
    // are returned untouched even at tolerance 1, so a triangle cannot shrink to a line.
    const Case cases[] = {
        {"straight run", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.0f, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"almost straight, within",
         {{0, 0}, {1, 0.001f}, {2, 0}, {2, 2}, {0, 2}},
         0.01f,
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"almost straight, beyond",
         {{0, 0}, {1, 0.001f}, {2, 0}, {2, 2}},
         0.0f,
         {{0, 0}, {1, 0.001f}, {2, 0}, {2, 2}}},
        {"three points kept", {{0, 0}, {1, 0}, {2, 0}}, 1.0f, {{0, 0}, {1, 0}, {2, 0}}},
        // Neighbours are read from the input, so two points in a row on one line both go.
        {"two on one run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, 0.0f, {{0, 0}, {3, 0}, {3, 1}}},
    };
    for (const Case& c : cases)
        ExpectSamePoints(PolygonDecomposer::CollinearSimplify(Vertices(c.given), c.tolerance).points(),
                         c.want, c.what);
}

TEST(PolygonDecomposerHelpers, SmallPredicates) {
    // Area returns twice the signed area: this triangle covers 0.5 and gives 1. Swapping two
    // corners flips the sign.
    EXPECT_FLOAT_EQ(PolygonDecomposer::Area({0, 0}, {1, 0}, {0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(PolygonDecomposer::Area({0, 0}, {0, 1}, {1, 0}), -1.0f);
    // The doubled area here is 1 in size, so a tolerance of exactly 1 accepts the points and 0.99
    // does not.
    EXPECT_TRUE(PolygonDecomposer::Collinear({0, 0}, {1, 0.5f}, {2, 0}, 1.0f)) << "bounds are inclusive";
    EXPECT_FALSE(PolygonDecomposer::Collinear({0, 0}, {1, 0.5f}, {2, 0}, 0.99f));
    EXPECT_TRUE(PolygonDecomposer::InRange(1.0f, 1.0f, 2.0f));
    EXPECT_FALSE(PolygonDecomposer::InRange(2.5f, 1.0f, 2.0f));
    EXPECT_TRUE(PolygonDecomposer::FloatEquals(0.1f, 0.1f));
    // 1 + 1e-7 rounds to the next float above 1, which is FLT_EPSILON away, so a test allowing
    // that difference would call the two equal.
    EXPECT_FALSE(PolygonDecomposer::FloatEquals(1.0f, 1.0f + 1e-7f)) << "an exact test, not FLT_EPSILON";
    // The % operator alone would give -1 for -1 % 5, so negative indices need the extra step that
    // brings them back to 4.
    EXPECT_EQ(PolygonDecomposer::WrapIndex(-1, 5), 4);
    EXPECT_EQ(PolygonDecomposer::WrapIndex(7, 5), 2);
}
