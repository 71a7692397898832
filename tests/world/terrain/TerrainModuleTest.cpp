/*
 * Checks the outlines built for slices of a planet, along with their vertex counts, angular sizes
 * and load distances. Slices are given as fractions of the circle. The vertices are relative to an
 * offset returned with them, so the tests add it back before comparing positions.
 */
#include "src/world/terrain/TerrainModule.h"

#include "src/world_base/Planet.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tavo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

Double2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

// A bare planet: no terrain, so every height is 0 and "verticeSize" is missing.
class ChunkPointsTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the driver exists before the system's bodies are
    // created, and the planet reference needs the finished system.
    engine::HeadlessDriver driver;
    testing::SolarSystem system{{testing::BareBody("Small", 1500.0)}};
    Planet& planet = system["Small"];
};

TEST_F(ChunkPointsTest, OpenAndClosedOutlines) {
    struct Case {
        bool closed;
        int count;
        std::size_t vertices;
    };
    // An open outline is the planet's centre plus the surface points, 1 + 10. A closed one has a
    // deep point at each end instead, 11 + 2.
    for (const Case c : {Case{false, 10, 11}, Case{true, 11, 13}}) {
        const ChunkPoints points = TerrainModule::GetChunkPoints(0.0, 0.125, c.count, true, c.closed, planet);
        ASSERT_EQ(points.vertices.size(), c.vertices) << c.closed;
        ASSERT_EQ(points.slopes.size(), c.vertices) << c.closed;
        // 1500 / 1000 = 1.5 rounds to even: the offset is a whole 2 km.
        EXPECT_EQ(points.offset, Double2(2000.0, 0.0));
        const auto global = [&](std::size_t i) { return Flat(points.vertices[i]) + points.offset; };
        for (int i = 0; i < c.count; ++i) {
            const Double2 p = global(static_cast<std::size_t>(i) + 1);
            EXPECT_NEAR(p.magnitude(), 1500.0, 1e-3) << i;
            // The count includes both ends of the slice, so 10 points make 9 steps of 5 degrees
            // across 45.
            EXPECT_NEAR(std::atan2(p.y, p.x), 0.125 * kTwoPi * i / (c.count - 1), 1e-6) << i;
        }
        if (!c.closed) {
            EXPECT_NEAR(global(0).magnitude(), 0.0, 1e-9);
            continue;
        }
        // 10 km below a 1.5 km radius is inside the centre: held at 1 m from it.
        EXPECT_NEAR(global(0).magnitude(), 1.0, 1e-3);
        EXPECT_NEAR(global(c.vertices - 1).magnitude(), 1.0, 1e-3);
        // The tolerance is wider than on the surface: the stored floats are about 1.2e-4 m apart
        // at this offset, which matters as an angle only 1 m from the centre.
        EXPECT_NEAR(std::atan2(global(c.vertices - 1).y, global(c.vertices - 1).x), 0.125 * kTwoPi, 1e-3);
    }
}

TEST_F(ChunkPointsTest, TheLastChunkEndsWhereTheFirstStarts) {
    const ChunkPoints last = TerrainModule::GetChunkPoints(0.875, 0.125, 10, true, false, planet);
    const ChunkPoints first = TerrainModule::GetChunkPoints(0.0, 0.125, 10, true, false, planet);
    // The two chunks may have different offsets, so their vertices can only be compared in planet
    // coordinates.
    const Double2 end = Flat(last.vertices.back()) + last.offset;
    const Double2 start = Flat(first.vertices[1]) + first.offset;
    EXPECT_NEAR(end.x, start.x, 1e-3);
    EXPECT_NEAR(end.y, start.y, 1e-3);
    // A start of -0.125 is the same slice as 0.875.
    const ChunkPoints wrapped = TerrainModule::GetChunkPoints(-0.125, 0.125, 10, false, false, planet);
    const ChunkPoints plain = TerrainModule::GetChunkPoints(0.875, 0.125, 10, false, false, planet);
    // Exact equality holds because -0.125 + 1 is exactly 0.875 in binary.
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) EXPECT_EQ(wrapped.vertices[i], plain.vertices[i]);
}

TEST_F(ChunkPointsTest, VertexCountsStayBounded) {
    struct Case {
        double size;
        double spacing;
        int count;
    };
    const double circumference = 1500.0 * kTwoPi;
    // The count is the slice's arc length over the spacing, kept within 10 to 4096. An unusable
    // spacing falls back to 10.
    const Case cases[] = {
        {0.125, 0.0, 10},                              // spacing missing
        {0.125, std::nan(""), 10},                     // spacing broken
        {0.125, -2.0, 10},                             // negative
        {0.125, circumference * 0.125 / 50.0, 50},     // plain
        {0.125, circumference * 0.125 / 5.0, 10},      // at least 10
        {0.125, circumference * 0.125 / 1.0e6, 4096},  // capped
    };
    for (const Case& c : cases) EXPECT_EQ(planet.GetVerticeCount(c.size, c.spacing), c.count) << c.spacing;
    EXPECT_EQ(TerrainModule::GetVerticeSize(planet, 0), 0.0);
}

TEST_F(ChunkPointsTest, LevelSizes) {
    const int maxLOD = planet.GetMaxLOD();
    for (int LOD = 0; LOD <= maxLOD; ++LOD) {
        EXPECT_DOUBLE_EQ(TerrainModule::GetChunkAngularSize(LOD), 1.0 / (8 << LOD));
        // The finest level loads at 200 m and each coarser one 1.85 times farther: 370 m, then
        // 684.5 m.
        EXPECT_NEAR(TerrainModule::GetLoadDistance(planet, LOD), 200.0 * std::pow(1.85, maxLOD - LOD), 1e-9);
    }
}

}  // namespace
}  // namespace Tavo
