/*
 * Checks that splitting a polygon outline into convex pieces keeps its area, obeys a corner limit
 * and stays within a set number of pieces. Small builders make regular polygons, stars and combs,
 * and table rows feed these and hand-written outlines to Decompose with a limit of 8 corners. The
 * pieces are judged by their corner turns and signed areas rather than by exact corner lists, so
 * another valid split also passes. Further tests expect no pieces from outlines without area, and
 * a single piece from convex outlines within the limit.
 */
#include "engine/physics/PolygonDecomposition.h"

#include "tests/engine/physics/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using engine::PolygonDecomposition;
using engine::Vector2;

namespace {

// Runs counter-clockwise from (radius, 0). The first point is not repeated at the end, so the
// closing edge is implied.
std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Alternates outer and inner radius in steps of half a tip: with 5 tips that is 10 points, 36
// degrees apart. An inner radius of 0.8 against an outer of 2 makes the inner corners bend
// inwards, so the star is concave.
std::vector<Vector2> Star(int tips, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// A comb: a bar along the bottom with `teeth` upright teeth, each 1 wide with 1 gap between.
std::vector<Vector2> Comb(int teeth) {
    // The bar's bottom edge comes first: five teeth and four gaps make it 9 long.
    std::vector<Vector2> points{{0, 0}, {2.0f * static_cast<float>(teeth) - 1.0f, 0}};
    // Teeth are walked from right to left to keep the outline counter-clockwise. Five teeth give
    // 20 points, 8 of them inward corners at the feet of the gaps.
    for (int i = teeth - 1; i >= 0; --i) {
        const float x = 2.0f * static_cast<float>(i);
        points.push_back({x + 1.0f, 3});
        points.push_back({x, 3});
        // The leftmost tooth has no gap after it; the closing edge from (0, 3) down to (0, 0) is
        // its left side.
        if (i > 0) {
            points.push_back({x, 1});
            points.push_back({x - 1.0f, 1});
        }
    }
    return points;
}

std::vector<Vector2> Reversed(std::vector<Vector2> points) {
    return {points.rbegin(), points.rend()};
}

// Takes the cross product of the two edges meeting at each corner; a negative one is a right turn,
// which fails. An empty piece passes, so callers check the size separately.
bool IsConvexCounterClockwise(const std::vector<Vector2>& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        const Vector2 a = piece[(i + n - 1) % n], b = piece[i], c = piece[(i + 1) % n];
        // The small negative margin lets straight corners through despite rounding.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
    }
    return true;
}

}  // namespace

// Every piece is convex and within the corner limit, and together they cover exactly the outline's area.
TEST(PolygonDecomposition, ConvexPiecesSumToTheOutlineArea) {
    struct Row {
        std::string name;
        std::vector<Vector2> outline;
        size_t maxPieces;  // what a sound split needs at most
    };
    // The rows mix windings, straight corners, repeated points and large coordinates. Around 5000
    // a product of two coordinates is about 25 million, where neighbouring floats are 2 apart,
    // which is coarse against that L's area of 5.
    const std::vector<Row> rows = {
        {"triangle", {{0, 0}, {2, 0}, {0, 1}}, 1},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
        {"L shape clockwise", Reversed({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}), 2},
        {"U shape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
        {"comb of five teeth", Comb(5), 10},
        {"five-pointed star", Star(5, 2.0f, 0.8f), 5},
        {"convex 12-gon over the corner limit", RegularPolygon(12, 3.0f), 3},
        {"convex 40-gon", RegularPolygon(40, 1.0f), 8},
        {"square with points on its edges", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}}, 1},
        {"repeated points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, 1},
        {"terrain strip 10 km deep", physics_test::TerrainStripOutline(0.0f, 50.0f, 11, 10000.0f), 6},
        {"far from the origin",
         {{5000, 5000}, {5003, 5000}, {5003, 5001}, {5001, 5001}, {5001, 5003}, {5000, 5003}},
         2},
    };
    for (const Row& row : rows) {
        std::vector<std::vector<Vector2>> pieces;
        PolygonDecomposition::Decompose(row.outline, 8, pieces);
        // A clockwise outline has a negative signed area, hence the absolute value. The pieces
        // must come out positive whichever way the outline ran.
        const float expected = std::fabs(PolygonDecomposition::SignedArea(row.outline));
        float sum = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << row.name;
            EXPECT_LE(piece.size(), 8u) << row.name;
            EXPECT_TRUE(IsConvexCounterClockwise(piece)) << row.name;
            const float area = PolygonDecomposition::SignedArea(piece);
            EXPECT_GT(area, 0.0f) << row.name;
            sum += area;
        }
        EXPECT_NEAR(sum, expected, expected * 1e-5f) << row.name;
        EXPECT_GE(pieces.size(), 1u) << row.name;
        // A piece of 8 corners is worth 6 triangles. The 40-gon holds 38 triangles, so cutting
        // between its corners takes at least 7 pieces, and the row allows 8.
        EXPECT_LE(pieces.size(), row.maxPieces) << row.name;
    }
}

TEST(PolygonDecomposition, OutlinesWithoutAreaGiveNoPieces) {
    struct Row {
        std::string name;
        std::vector<Vector2> outline;
    };
    const std::vector<Row> rows = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 0}}},
        {"points on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}},
        {"there and back", {{0, 0}, {1, 1}, {2, 2}, {1, 1}}},
    };
    for (const Row& row : rows) {
        std::vector<std::vector<Vector2>> pieces{{{9, 9}}};  // replaced, not appended to
        PolygonDecomposition::Decompose(row.outline, 8, pieces);
        EXPECT_TRUE(pieces.empty()) << row.name;
    }
}

TEST(PolygonDecomposition, ConvexOutlinesWithinTheLimitStayWhole) {
    // Ends at 8 to show that the limit itself still counts as within it.
    for (int corners = 3; corners <= 8; ++corners) {
        std::vector<std::vector<Vector2>> pieces;
        PolygonDecomposition::Decompose(RegularPolygon(corners, 1.0f), 8, pieces);
        // Stops the test here on a wrong count, because the next line indexes the first piece.
        ASSERT_EQ(pieces.size(), 1u) << corners << " corners";
        EXPECT_EQ(pieces[0].size(), static_cast<size_t>(corners)) << corners << " corners";
    }
}
