/*
 * Checks how held parts are seated against built ones, from single line pairs up to whole snaps in
 * a scene. Surfaces and adapt points that face each other closely enough produce HoldMoves, each
 * with a target on the build side, a source on the held side, a turn and a squared distance.
 * SnapBySurfaces puts the hold grid at the requested place, then seats it by such a move, or
 * leaves it there unturned when every candidate overlaps a built part. Collecting moves reads the
 * hold origin as it stands, so tests that call it directly place the origin first.
 */
#include "src/builds/HoldGrid.h"
#include "src/builds/HoldMove.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/AdaptTriggerModule.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/builds/BuildGridScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector2Int;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A unit vector turned counterclockwise from +x, so 90 points up and -90 down. Results carry
// rounding errors: the cosine of 90 degrees is not exactly 0 in floats.
Vector2 Direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// The label names the case in a failure message, since most callers check many cases in one loop.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The top of a unit tank at the origin, as its outline runs (right to left), against the reversed bottom
// of a unit tank above it.
TEST(HoldGridSurfaceSnap, MatchSurfacePairNeedsFacingSurfacesSharingEnough) {
    const Line2 top({1, 1}, {0, 1});
    // Builds the line from its far end back to the corner, so that at turn 0 it runs right to left
    // like the top does. Corner (0.3, 1.05) with width 1 gives (1.3, 1.05) to (0.3, 1.05). The
    // turn swings the far end about the corner.
    const auto reversedBottom = [](Vector2 corner, float width, float turn) {
        const Vector2 along = Direction(turn) * width;
        return Line2(corner + along, corner);
    };
    // The target and source count only when found is true, because the loop moves on before
    // reading them otherwise.
    struct Case {
        const char* what;
        Line2 held;
        bool found;
        Vector2 target;
        Vector2 source;
    };
    // In "sharing 0.7 at the right" the held start is at x 1.3, 0.3 outside the build start at x
    // 1. That slide rounds to 0.25, so the target is x 1.25. On the left the same is done from the
    // ends: -0.3 against 0 becomes -0.25.
    const Case cases[] = {
        {"sharing 0.1", reversedBottom({0.9f, 1.05f}, 1, 0), false, {}, {}},
        // Slid back so 0.25 stays shared (0.85 rounded down to a step), from the starts.
        {"sharing 0.2", reversedBottom({0.8f, 1.05f}, 1, 0), true, {1.75f, 1}, {1.8f, 1.05f}},
        // The starts aligned, the slide rounded to a step of 0.25.
        {"sharing 0.7 at the right", reversedBottom({0.3f, 1.05f}, 1, 0), true, {1.25f, 1}, {1.3f, 1.05f}},
        // Ends aligned: the held surface sits towards the build surface's end.
        {"sharing 0.7 at the left", reversedBottom({-0.3f, 1.05f}, 1, 0), true, {-0.25f, 1}, {-0.3f, 1.05f}},
        {"held one longer, towards the end",
         reversedBottom({-0.3f, 1.05f}, 2, 0),
         true,
         {-0.25f, 1},
         {-0.3f, 1.05f}},
        {"directions with dot 0.85",
         reversedBottom({0.3f, 1.05f}, 1, std::acos(0.85f) * 180.0f / 3.14159265f),
         false,
         {},
         {}},
        {"middles 0.8 apart", reversedBottom({0.3f, 1.8f}, 1, 0), false, {}, {}},
        {"back to back", Line2({0.3f, 1.05f}, {1.3f, 1.05f}), false, {}, {}},
        {"a held point", Line2({0.5f, 1.05f}, {0.5f, 1.05f}), false, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<HoldMove> moves;
        HoldGrid::MatchSurfacePair(moves, top, c.held);
        // The count is asserted before moves[0] is read, so a missing match ends the test instead
        // of indexing an empty list.
        ASSERT_EQ(moves.size(), c.found ? 1u : 0u) << c.what;
        if (!c.found) continue;
        ExpectNear(moves[0].target, c.target, c.what);
        ExpectNear(moves[0].source, c.source, c.what);
        EXPECT_NEAR(moves[0].angle, 0.0f, 1e-4f) << c.what;
        // The distance is stored squared. A gap of (-0.05, -0.05) gives 0.005.
        EXPECT_FLOAT_EQ(moves[0].distance, (c.target - c.source).SqrMagnitude()) << c.what;
    }
}

TEST(HoldGridSurfaceSnap, SurfaceAngleDeltaTurnsTheHeldDirectionOntoTheBuildOne) {
    struct Case {
        Line2 build;
        Line2 held;
        float angle;
    };
    // The result is the build angle minus the held angle, without wrapping. In the last case the
    // directions lie just either side of 180 degrees, so about -179.99 minus 179.99 gives nearly
    // -360, which as a rotation is almost no turn.
    const Case cases[] = {
        {Line2({0, 0}, {0, 1}), Line2({5, 5}, {6, 5}), 90},
        {Line2({0, 0}, {1, 0}), Line2({0, 0}, {0, 1}), -90},
        {Line2({0, 0}, {-1, -0.0001f}), Line2({0, 0}, {-1, 0.0001f}), -360},
    };
    for (const Case& c : cases) EXPECT_NEAR(HoldGrid::SurfaceAngleDelta({c.build, c.held}), c.angle, 0.05f);
}

TEST(HoldGridSurfaceSnap, PointAlongLineWalksTheUnitDirection) {
    struct Case {
        Line2 segment;
        float distance;
        Vector2 point;
    };
    // From (1, 1) to (4, 5) the unit direction is (0.6, 0.8), so 2.5 along it is (2.5, 3). A
    // negative distance walks back past the start, and a segment too short for a direction yields
    // its start.
    const Case cases[] = {
        {Line2({1, 1}, {4, 5}), 2.5f, {2.5f, 3}},
        {Line2({1, 1}, {4, 5}), -5, {-2, -3}},
        {Line2({1, 1}, {1, 1.000001f}), 3, {1, 1}},  // too short for a direction
    };
    for (const Case& c : cases) ExpectNear(HoldGrid::PointAlongLine(c.segment, c.distance), c.point, "");
}

TEST(HoldGridSurfaceSnap, GetCellsOfSegmentTruncatesTowardZero) {
    struct Case {
        const char* what;
        Line2 segment;
        float margin;
        std::vector<Vector2Int> cells;
    };
    // Cells are 2 wide. Truncation sends both -0.4 / 2 and 0.4 / 2 to cell 0, and -3 / 2 to -1.
    // With margin 1.4 each side grows by 0.7, so x runs from 0.3 to 3.7 and covers cells 0 and 1.
    // The order of a segment's ends does not matter. Ends that are not finite or whose cell does
    // not fit an int give no cells, while -4294967296 / 2 is exactly the lowest int and still
    // counts.
    const Case cases[] = {
        {"either side of 0", Line2({-0.4f, 0.5f}, {0.4f, 0.5f}), 0, {{0, 0}}},
        {"grown by half the margin, x outer", Line2({1, 1}, {3, 1}), 1.4f, {{0, 0}, {1, 0}}},
        {"a box of cells", Line2({2.5f, 2.5f}, {0.5f, 0.5f}), 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"below 0", Line2({-3, -3}, {-1, -1}), 0, {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}},
        {"a NaN end", Line2({0, 0}, {kNaN, 1}), 0, {}},
        {"an infinite end", Line2({0, 0}, {1, -kInf}), 0, {}},
        {"beyond the integer range", Line2({0, 0}, {1e10f, 0}), 0, {}},
        {"at the integer range's edge",
         Line2({-4294967296.0f, 0}, {-4294967296.0f, 0}),
         0,
         {{-2147483648, 0}}},
    };
    // Comparing vectors checks the order too: x in the outer loop, y in the inner one, both
    // ascending.
    for (const Case& c : cases)
        EXPECT_EQ(HoldGrid::GetCellsOfSegment(c.segment, c.margin, 2), c.cells) << c.what;
}

// The hold grid and the build grid in their scene; parts are unit tanks with their outline as the
// attachment surface, or bare parts with adapt points.
class HoldGridSurfaceSnapScene : public testing::BuildGridScene {
protected:
    HoldGridSurfaceSnapScene() {
        hold->buildGrid = grid;
        Start();
    }

    engine::Transform& HoldOrigin() { return *hold->holdGrid->transform(); }
    Vector2 HoldPosition() { return HoldOrigin().position().XY(); }
    // The angle may come back just under 360 for a turn of almost nothing, so checks for no turn
    // pass it through std::remainder, which maps 359.999 to -0.001.
    float HoldTurn() { return HoldOrigin().eulerAngles().z; }

    Part* Build(Part* part) {
        grid->activeGrid->AddParts({part});
        return part;
    }
    // Carried with its own position relative to the hold origin.
    Part* Held(Part* part) {
        part->transform()->SetParent(&HoldOrigin(), false);
        hold->holdGrid->AddParts({part});
        return part;
    }
    // A tank with no attachment surface: in the way, but nothing snaps to it.
    static Part* Block(Vector2 position) {
        Part* part = Tank(position);
        part->GetModules<CustomPolygon>()[0]->attachmentSurfaces = false;
        return part;
    }
    // Replaces the unit outline with one that is width units wide and still 1 high, from the same
    // corner. Output() follows the edit so that the module passes the new outline on.
    static Part* Wide(Vector2 position, float width) {
        Part* part = Tank(position);
        CustomPolygon* outline = part->GetModules<CustomPolygon>()[0];
        outline->polygonVertices = {{0, 0}, {width, 0}, {width, 1}, {0, 1}};
        outline->Output();
        return part;
    }
    // An area receiver whose samples run up from (0, 0) of the part, looking along `normal`.
    static Part* Receiver(Vector2 position, float height, Vector2 normal) {
        Part* part = testing::StandInRockets::MakePart("Receiver");
        part->SetPosition(position);
        auto* module = engine::SceneObject::Create("Adapt", part->transform())->AddComponent<AdaptModule>();
        module->adaptPoints.emplace_back();
        AdaptPoint& point = module->adaptPoints.back();
        point.reciverType = AdaptReceiverType::Area;
        point.normal = normal;
        // The value read is dropped. The read comes before the write so that the area set next is
        // the last one to take effect.
        point.inputArea.Value();
        // The area is 1 wide and centred on x = 0, so the samples lie on the part's own y axis,
        // starting at its origin.
        point.inputArea.SetValue(engine::Rect(-0.5f, 0, 1, height));
        return part;
    }
    static Part* Triggers(Vector2 position, const std::vector<Vector2>& points, Vector2 normal) {
        Part* part = testing::StandInRockets::MakePart("Trigger");
        part->SetPosition(position);
        auto* module =
            engine::SceneObject::Create("Trigger", part->transform())->AddComponent<AdaptTriggerModule>();
        // All made first: a copy made as the list grows would compute its position afresh.
        module->points.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            AdaptTriggerPoint& point = module->points[i];
            point.normal = normal;
            point.position.Value();
            point.position.SetValue(points[i]);
        }
        return part;
    }
};

TEST_F(HoldGridSurfaceSnapScene, SnapBySurfacesSeatsTheHeldTankAgainstTheRocket) {
    struct Case {
        const char* what;
        Vector2 requested;
        Vector2 seated;
    };
    const Case cases[] = {
        {"on top, slid to a step", {0.3f, 1.05f}, {0.25f, 1}},
        {"on top, ends aligned", {0.05f, 1.1f}, {0, 1}},
        {"at the right side", {1.1f, 0.3f}, {1, 0.25f}},
        {"below", {-0.02f, -1.2f}, {0, -1}},
        {"out of reach", {3, 3}, {3, 3}},
    };
    Build(Tank({0, 0}));
    Held(Tank({0, 0}));
    // The same held tank goes through all cases without being put back, so each result must depend
    // on the requested place and not on where the last snap left it.
    for (const Case& c : cases) {
        hold->SnapBySurfaces(c.requested);
        ExpectNear(HoldPosition(), c.seated, c.what);
        // Opposite sides of upright tanks already face each other, so none of the seats needs a
        // turn.
        EXPECT_NEAR(std::remainder(HoldTurn(), 360.0f), 0.0f, 1e-3f) << c.what;
    }
}

// The hold position takes the surface branch only with the newer build behaviour switched on.
TEST_F(HoldGridSurfaceSnapScene, TheHoldPositionSnapsBySurfacesOnlyWithTheNewBuild) {
    struct Case {
        bool disableNewBuild;
        Vector2 placed;
    };
    const Case cases[] = {{false, {0.25f, 1}}, {true, {0.5f, 1}}};  // slid to a quarter step; the 0.5 grid
    Build(Tank({0, 0}));
    Held(Tank({0, 0}));
    for (const Case& c : cases) {
        World::BuildFeatureFlags::ScopedOverride flag(World::BuildFeatureFlags::DisableNewBuild,
                                                      c.disableNewBuild);
        // Both cases write the same final position. Going to a far place in between makes the
        // second write a real change and takes the hold grid off the first case's seat.
        hold->position.SetValue({9, 9});
        hold->position.SetValue({0.3f, 1.05f});
        ExpectNear(HoldPosition(), c.placed, c.disableNewBuild ? "grid" : "surfaces");
    }
}

TEST_F(HoldGridSurfaceSnapScene, SnapBySurfacesTurnsTheHeldPartsOntoATurnedSurface) {
    Part* base = Build(Tank({0, 0}));
    base->transform()->SetLocalEulerAngles({0, 0, 20});
    Part* held = Held(Tank({0, 0}));
    // The held bottom's middle just above the middle of the turned top.
    const Vector2 top = base->transform()->TransformPoint(engine::Vector3(0.5f, 1, 0)).XY();
    // The held bottom's middle is 0.5 to the right of the hold origin, hence the subtraction.
    // Direction(110) is the normal of a top turned by 20 degrees, so the held tank starts 0.05 off
    // that surface, still unturned.
    hold->SnapBySurfaces(top - Vector2(0.5f, 0) + Direction(110) * 0.05f);

    EXPECT_NEAR(std::remainder(HoldTurn() - 20.0f, 360.0f), 0.0f, 1e-3f);
    // Both bottom corners of the held tank lie on the line of the base's top.
    for (const float x : {0.0f, 1.0f}) {
        const Vector2 corner = held->transform()->TransformPoint(engine::Vector3(x, 0, 0)).XY();
        const Vector2 fromTop = corner - base->transform()->TransformPoint(engine::Vector3(0, 1, 0)).XY();
        // The dot product with the surface normal is the corner's distance from the top's line.
        // Zero at both corners proves the contact without fixing how far the tank slid along it.
        EXPECT_NEAR(Vector2::Dot(fromTop, Direction(110)), 0.0f, 1e-4f) << x;
    }
}

TEST_F(HoldGridSurfaceSnapScene, SnapBySurfacesStaysAtTheRequestedPlaceUnturnedWhenEveryCandidateOverlaps) {
    Build(Tank({0, 0}));
    Build(Block({0, 1}));  // on the seat the tank's top offers
    Held(Tank({0, 0}));
    HoldOrigin().SetPosition({0.3f, 1.05f, 0});
    std::vector<HoldMove> moves;
    hold->CollectSurfaceMoves(moves);
    // Candidates do exist at this place, so staying there later is due to the overlap and not to a
    // lack of matches.
    ASSERT_FALSE(moves.empty());
    // The hold grid starts turned, so the zero turn checked at the end shows that SnapBySurfaces
    // resets the rotation even when no move is taken.
    HoldOrigin().SetRotation(engine::Quaternion::Euler(0, 0, 45));

    hold->SnapBySurfaces({0.3f, 1.05f});
    ExpectNear(HoldPosition(), {0.3f, 1.05f}, "requested place");
    EXPECT_NEAR(std::remainder(HoldTurn(), 360.0f), 0.0f, 1e-3f);
}

// A build segment spanning several cells meets a held segment in more than one of them.
TEST_F(HoldGridSurfaceSnapScene, CollectSurfaceMovesMatchesEachPairOnce) {
    Build(Wide({0, 0}, 4));
    Held(Tank({0, 0}));
    HoldOrigin().SetPosition({1.3f, 1.05f, 0});
    const HoldGrid::SurfaceCells hash =
        HoldGrid::BuildSurfaceCells(PartGridUtility::GetModulesOfParts<SurfaceData>(ActiveParts()), 0, 2);
    // Finds the entry for the wide tank's top in one cell, or -1. Comparing y exactly works
    // because the part sits unturned at the origin. Both ends must match, since the sides also
    // touch y = 1 and share these cells.
    const auto top = [&](Vector2Int cell) {
        for (const std::uint32_t index : hash.cells.at(cell))
            if (hash.entries[index].line.start.y == 1 && hash.entries[index].line.end.y == 1)
                return static_cast<int>(index);
        return -1;
    };
    // Rules out that the comparisons below hold merely because every lookup returned -1.
    ASSERT_NE(top({0, 0}), -1);
    EXPECT_EQ(top({0, 0}), top({1, 0})) << "one entry, listed in every cell";
    EXPECT_EQ(top({0, 0}), top({2, 0}));

    std::vector<HoldMove> moves;
    hold->CollectSurfaceMoves(moves);
    // The held bottom spans x 1.3 to 2.3 and so lies in cells 0 and 1. Both list the same build
    // entry, yet the pair may give only one move.
    ASSERT_EQ(moves.size(), 1u);
    ExpectNear(moves[0].target, {1.25f, 1}, "target");
    ExpectNear(moves[0].source, {1.3f, 1.05f}, "source");
}

TEST_F(HoldGridSurfaceSnapScene, AreaReceiversSampleEveryHalfUnitOfTheirHeight) {
    // A height of 0.75 is 1.5 half units and 1.25 is 2.5, and both round to 2 samples. For 0.2 the
    // 0.4 half units round to none. NaN, infinite, negative and zero heights give no samples
    // either.
    struct Case {
        float height;
        int samples;
    };
    // Heights round to whole half units, halves to even.
    const Case cases[] = {{0.75f, 2}, {1.25f, 2}, {1.5f, 3}, {0.2f, 0},
                          {kNaN, 0},  {kInf, 0},  {-1, 0},   {0, 0}};
    const Part* trigger = Build(Triggers({0, 0}, {{0, 0.25f}}, {0, 1}));
    for (const Case& c : cases) {
        Part* receiver = Receiver({0, 0}, c.height, {0, -1});
        std::vector<HoldMove> moves;
        // The build side comes first and the held side second, which decides which point becomes
        // the target. The receiver is passed directly and never joins a grid, so it can be
        // destroyed at the end of each pass.
        HoldGrid::CollectAdaptMoves(moves, ActiveParts(), {receiver});
        ASSERT_EQ(static_cast<int>(moves.size()), c.samples) << c.height;
        for (int k = 0; k < c.samples; ++k) {
            ExpectNear(moves[k].target, {0, 0.25f}, "the build side's trigger");
            ExpectNear(moves[k].source, {0, 0.5f * static_cast<float>(k)}, "the held sample");
            // Adapt distances are scaled by 0.8 before squaring, so such a pair counts as nearer
            // than a surface pair with the same gap. The first sample is 0.25 away, which gives
            // 0.2 squared, or 0.04.
            EXPECT_FLOAT_EQ(moves[k].distance, (0.8f * (moves[k].source - moves[k].target)).SqrMagnitude());
            EXPECT_NEAR(moves[k].angle, 0.0f, 1e-4f);
        }
        engine::DestroyImmediate(receiver->sceneObject());
    }
    (void)trigger;
}

TEST_F(HoldGridSurfaceSnapScene, AdaptMovesPairFacingPointsWithinReachEitherWay) {
    struct Case {
        const char* what;
        bool receiverHeld;
        Vector2 triggerAt;
        float receiverTurn;  // of its normal
        float triggerTurn;
        bool found;
        float angle;
    };
    // Reach is measured on the scaled distance: 0.87 * 0.8 = 0.696 still pairs and 0.88 * 0.8 =
    // 0.704 does not. Normals must oppose each other, so against 90 a held normal of -100 needs 10
    // degrees to reach -90. An error of 30 degrees is too much.
    const Case cases[] = {
        {"held receiver turned 10 degrees", true, {0, 0.25f}, -100, 90, true, 10},
        {"build receiver, held trigger turned 10 degrees", false, {0, 0.25f}, 90, -100, true, 10},
        {"0.87 away", true, {0, 0.87f}, -90, 90, true, 0},
        {"0.88 away", true, {0, 0.88f}, -90, 90, false, 0},
        {"facing 30 degrees apart", true, {0, 0.25f}, -120, 90, false, 0},
        {"facing the same way", true, {0, 0.25f}, 90, 90, false, 0},
    };
    for (const Case& c : cases) {
        // A height of 0.5 yields a single sample at the part's origin, so each case offers one
        // pair at most.
        Part* receiver = Receiver({0, 0}, 0.5f, Direction(c.receiverTurn));
        Part* triggers = Triggers({0, 0}, {c.triggerAt}, Direction(c.triggerTurn));
        std::vector<HoldMove> moves;
        if (c.receiverHeld)
            HoldGrid::CollectAdaptMoves(moves, {triggers}, {receiver});
        else
            HoldGrid::CollectAdaptMoves(moves, {receiver}, {triggers});
        ASSERT_EQ(moves.size(), c.found ? 1u : 0u) << c.what;
        if (c.found) {
            // The target belongs to the build side and the source to the held side, whichever of
            // them has the receiver.
            const Vector2 buildPoint = c.receiverHeld ? c.triggerAt : Vector2(0, 0);
            const Vector2 heldPoint = c.receiverHeld ? Vector2(0, 0) : c.triggerAt;
            ExpectNear(moves[0].target, buildPoint, c.what);
            ExpectNear(moves[0].source, heldPoint, c.what);
            EXPECT_NEAR(moves[0].angle, c.angle, 1e-3f) << c.what;
        }
        engine::DestroyImmediate(receiver->sceneObject());
        engine::DestroyImmediate(triggers->sceneObject());
    }
}

// Two triggers equally near the held sample: the one collected first wins, whichever it is.
TEST_F(HoldGridSurfaceSnapScene, EqualCandidatesKeepTheirCollectionOrder) {
    // Both triggers are 0.3 from the held sample at (0, 1). Running the list in both orders shows
    // that the position in the list decides, not the side. Sorting the candidates without keeping
    // ties in order could break this.
    for (const float first : {-0.3f, 0.3f}) {
        Part* triggers = Build(Triggers({0, 0}, {{first, 1}, {-first, 1}}, {0, 1}));
        Part* receiver = Held(Receiver({0, 0}, 0.5f, {0, -1}));
        hold->SnapBySurfaces({0, 1});
        ExpectNear(HoldPosition(), {first, 1}, "the first trigger");
        // The parts leave their grids before they are destroyed, so no grid keeps a dangling
        // pointer and the next pass sees only its own trigger pair.
        grid->activeGrid->RemoveParts({triggers});
        hold->holdGrid->RemoveParts({receiver});
        engine::DestroyImmediate(triggers->sceneObject());
        engine::DestroyImmediate(receiver->sceneObject());
    }
}

TEST_F(HoldGridSurfaceSnapScene, ApplyMoveTurnsThenCarriesTheSourceOntoTheTarget) {
    Held(Tank({0, 0}));
    HoldOrigin().SetPosition({2, 0, 0});
    // The source is (1, 0) from the origin, and a quarter turn makes that (0, 1), so the origin
    // must end at (5, 5) - (0, 1) = (5, 4). Carrying first and turning about the origin afterwards
    // would put the source at (4, 6), off the target.
    hold->ApplyMove(HoldMove({5, 5}, {3, 0}, 90));
    ExpectNear(HoldPosition(), {5, 4}, "origin");
    EXPECT_NEAR(HoldTurn(), 90.0f, 1e-3f);
}

TEST_F(HoldGridSurfaceSnapScene, MoveOverlapsTestsThePlaceAndLeavesTheHoldGridAsItWas) {
    struct Case {
        const char* what;
        HoldMove move;
        bool overlaps;
    };
    // The held tank's corner starts at the origin; the obstacle is the unit tank at (2, 0).
    const Case cases[] = {
        {"touching", HoldMove({1, 0}, {0, 0}, 0), false},
        {"0.05 deep", HoldMove({1.05f, 0}, {0, 0}, 0), false},
        {"0.2 deep", HoldMove({1.2f, 0}, {0, 0}, 0), true},
        {"turned onto it", HoldMove({2.5f, 0.5f}, {0.5f, 0.5f}, 45), true},
        {"far", HoldMove({9, 9}, {0, 0}, 0), false},
    };
    Build(Tank({2, 0}));
    Held(Tank({0, 0}));
    // Only built parts are collected, so the held tank is not tested against itself. Nothing built
    // moves below, and one list serves every case.
    const std::vector<ConvexPolygon> obstacles = PartGridUtility::GetAllBuildColliderPieces(ActiveParts());
    // Moves are made for an unturned hold grid at the origin, as SnapBySurfaces first puts it.
    for (const Case& c : cases) {
        EXPECT_EQ(hold->MoveOverlaps(c.move, obstacles), c.overlaps) << c.what;
        // The comparisons are exact on purpose. Undoing a trial move by calculation could leave
        // rounding errors that add up over many candidates.
        EXPECT_EQ(HoldOrigin().localPosition().x, 0.0f) << c.what;
        EXPECT_EQ(HoldOrigin().localPosition().y, 0.0f) << c.what;
        EXPECT_EQ(HoldOrigin().localRotation().w, 1.0f) << c.what;
    }
    // From anywhere, exactly back.
    HoldOrigin().SetPosition({0.25f, 0.5f, 0});
    HoldOrigin().SetRotation(engine::Quaternion::Euler(0, 0, 10));
    // Recorded before the call from a turned, shifted start, where a return to the origin or a
    // merely approximate restore would show.
    const engine::Vector3 position = HoldOrigin().localPosition();
    const engine::Quaternion rotation = HoldOrigin().localRotation();
    EXPECT_TRUE(hold->MoveOverlaps(HoldMove({2.5f, 0.5f}, {0.5f, 0.5f}, 45), obstacles));
    EXPECT_EQ(HoldOrigin().localPosition().x, position.x);
    EXPECT_EQ(HoldOrigin().localPosition().y, position.y);
    // A turn about z leaves the quaternion's x and y at zero, so z and w are enough to compare.
    EXPECT_EQ(HoldOrigin().localRotation().z, rotation.z);
    EXPECT_EQ(HoldOrigin().localRotation().w, rotation.w);
}

}  // namespace
}  // namespace Tavo
