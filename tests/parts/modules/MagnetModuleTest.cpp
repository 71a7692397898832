/*
 * Checks how magnet modules find neighbouring snap points and offer snap offsets. Positions are
 * sorted into grid cells, UpdateOccupied marks points that lie close to another one, and
 * GetAllSnapOffsets then skips the fixed points so marked. The fixture builds parts whose points
 * are given in local coordinates, and the tests compare cells, flags and offsets at their limits.
 */
#include "src/parts/modules/MagnetModule.h"

#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;
using Cell = MagnetModule::Cell;

class MagnetModuleTest : public ::testing::Test {
protected:
    MagnetModuleTest() { PartFields::Register(); }

    // A part at `at` whose magnet module holds snap points at the local positions.
    static std::pair<Part*, MagnetModule*> MakePart(Vector2 at, const std::vector<Vector2>& local) {
        Part* part = StandInRockets::MakePart("Part");
        part->SetPosition(at);
        auto* module = part->sceneObject()->AddComponent<MagnetModule>();
        for (const Vector2 p : local) {
            MagnetPoint& point = module->points.emplace_back();
            // Coordinates are entered as text, the form the module's fields take. std::to_string
            // writes six decimals, so 0.25 becomes 0.250000.
            point.position.x.input = std::to_string(p.x);
            point.position.y.input = std::to_string(p.y);
        }
        return {part, module};
    }

    engine::HeadlessDriver driver;
};

TEST_F(MagnetModuleTest, DictionaryKeysAreTheFourCellsAroundThePosition) {
    struct Case {
        Vector2 position;
        float cellSize;
        std::vector<Cell> keys;
    };
    // Each axis is divided by the cell size and rounded to n, and the cells n-1 and n are taken,
    // with x changing fastest. For 0.12 at cell size 0.05 that is 2.4, rounded to 2, giving 1 and
    // 2; y = 0 gives -1 and 0. The comparison also fixes the order of the keys.
    const Case cases[] = {
        {{2.5f, -0.5f}, 1.0f, {{1, -1}, {2, -1}, {1, 0}, {2, 0}}},  // halves round to even
        {{3.5f, 0.4f}, 1.0f, {{3, -1}, {4, -1}, {3, 0}, {4, 0}}},
        {{0.12f, 0.0f}, 0.05f, {{1, -1}, {2, -1}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.position.x) + ", " + ::testing::PrintToString(c.position.y));
        EXPECT_EQ(MagnetModule::GetDictionaryKeys(c.position, c.cellSize), c.keys);
    }
}

TEST_F(MagnetModuleTest, PositionsThatAreNotFiniteFallInNoCell) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The last position is finite, but 3e30 cells is more than a 64-bit integer can hold, so it is
    // refused like the others.
    for (const Vector2 position :
         {Vector2{nan, 0.0f}, Vector2{0.0f, inf}, Vector2{-inf, 1.0f}, Vector2{3e30f, 0.0f}}) {
        EXPECT_TRUE(MagnetModule::GetDictionaryKeys(position, 1.0f).empty());
        EXPECT_FALSE(MagnetModule::CellOf(position, 1.0f).has_value());
    }
}

TEST_F(MagnetModuleTest, SnapPointsCloserThanTheReachOccupyEachOther) {
    struct Case {
        const char* name;
        float gap;
        bool occupied;
    };
    // The two gaps bracket the reach between 0.04 and 0.06.
    for (const Case c : {Case{"0.04 apart", 0.04f, true}, Case{"0.06 apart", 0.06f, false}}) {
        SCOPED_TRACE(c.name);
        auto [a, magnetA] = MakePart({0.2f, 0.2f}, {{0.0f, 0.0f}});
        auto [b, magnetB] = MakePart({0.2f + c.gap, 0.2f}, {{0.0f, 0.0f}});
        // Points of parts outside the list do not count. The first case's part still sits at (0.2,
        // 0.2), exactly where the second case puts its own, and yet the second case must stay
        // free.
        MagnetModule::UpdateOccupied({a, b});
        EXPECT_EQ(magnetA->points[0].occupied, c.occupied);
        EXPECT_EQ(magnetB->points[0].occupied, c.occupied);
    }
}

TEST_F(MagnetModuleTest, APointIsNeverItsOwnNeighbourButTwinsOfOnePartAre) {
    auto [alone, single] = MakePart({1.0f, 1.0f}, {{0.0f, 0.0f}});
    // Both points lie at (4.5, 1), far from the single one. A point is left out of its own search
    // by identity and not by part, so the twins see each other.
    auto [twins, pair] = MakePart({4.0f, 1.0f}, {{0.5f, 0.0f}, {0.5f, 0.0f}});
    // Set beforehand to show that the update also clears an old mark instead of just adding new
    // ones.
    single->points[0].occupied = true;
    MagnetModule::UpdateOccupied({alone, twins});
    EXPECT_FALSE(single->points[0].occupied);
    EXPECT_TRUE(pair->points[0].occupied);
    EXPECT_TRUE(pair->points[1].occupied);
}

TEST_F(MagnetModuleTest, SnapOffsetsReachFreeFixedPointsUpToTheMaximumDistance) {
    auto [moving, movingMagnet] = MakePart({0.0f, 0.0f}, {{0.0f, 0.0f}});
    // The moving point is at the origin, so each offset equals the fixed point's position. The
    // distances are 0.5, 0.25 and about 0.57; the results keep the order of the points and are not
    // sorted by distance.
    auto [fixed, fixedMagnet] = MakePart({0.0f, 0.0f}, {{0.5f, 0.0f}, {0.0f, 0.25f}, {0.4f, 0.4f}});
    (void)moving;
    (void)fixed;

    // Exactly at the maximum: included; beyond it: left out.
    EXPECT_EQ(MagnetModule::GetAllSnapOffsets({movingMagnet}, {fixedMagnet}, 0.5f),
              (std::vector<Vector2>{{0.5f, 0.0f}, {0.0f, 0.25f}}));

    // Occupying the point at 0.25 removes it, while the wider maximum of 0.75 now lets in the one
    // at 0.57.
    fixedMagnet->points[1].occupied = true;
    EXPECT_EQ(MagnetModule::GetAllSnapOffsets({movingMagnet}, {fixedMagnet}, 0.75f),
              (std::vector<Vector2>{{0.5f, 0.0f}, {0.4f, 0.4f}}))
        << "the nearest fixed point is occupied";
}

}  // namespace
}  // namespace Tavo
