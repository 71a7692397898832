/*
 * Compiles formula lines into the samplers held by a planet's terrain, then reads heights and
 * texture values back through TerrainFormula. Compiling has to come first, since a planet that was
 * not compiled reads as zeros. Flat zones are laid over the sampled heights at the time of the
 * query, so tests can add or swap them without compiling again. Sample points are fractions of the
 * circle, while zone angles and the queried range are in radians.
 */
#include "src/world/terrain/TerrainFormula.h"

#include "src/world/terrain/HeightMap.h"
#include "src/world/terrain/TerrainModule.h"

#include "src/world_base/PlanetData.h"

#include "src/foundation/logging/StringLog.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A planet with terrain lines, compiled for a level against a fixed set of height maps.
class TerrainFormulaTest : public ::testing::Test {
protected:
    // Builds the planet uncompiled. The texture line is there because a missing texture formula is
    // logged as an error, which would spoil the tests that compare the whole log.
    PlanetData Planet(double radius, const Lines& terrainLines) {
        PlanetData data;
        data.basics.radius = radius;
        TerrainModule terrain;
        terrain.terrainFormula = terrainLines;
        terrain.textureFormula = Lines{"OUTPUT = Add(0.5)"};
        data.terrain = terrain;
        data.hasTerrain = true;
        return data;
    }
    // Stores the samplers in the data passed in. The name given here is the one that the expected
    // error lines end with.
    void Compile(PlanetData& data, DifficultyLevel level = DifficultyLevel::Normal) {
        data.terrain->CompileFormulas("Mars", log, level, lookup);
    }
    // Turns radians into the fractions of a circle that the samplers take: 1 rad becomes about
    // 0.159.
    static Values AtAngles(const Values& angles) {
        Values points;
        for (double angle : angles) points.push_back(angle / kTwoPi);
        return points;
    }

    // Five points make four segments, so the peak at index 3 sits at 3/4 = 0.75 of the map's
    // width.
    std::map<std::string, HeightMap> maps = [] {
        HeightMap spike;
        spike.points = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
        return std::map<std::string, HeightMap>{{"Spike", spike}};
    }();
    // Hands out pointers into the maps member, so that map must outlive their use. An unknown name
    // gives null, which the compile step reports as a heightmap it can't find.
    HeightMapLookup lookup = [this](const std::string& name) -> const HeightMap* {
        const auto found = maps.find(name);
        return found == maps.end() ? nullptr : &found->second;
    };
    StringLog log;
};

TEST_F(TerrainFormulaTest, FlatZoneBlendsOverItsTransition) {
    // 1000 m of level ground and 500 m of blend on each side, on a radius of 100 km: level within
    // 0.005 rad of the centre, untouched from 0.0075 rad on.
    PlanetData data = Planet(100000.0, {"OUTPUT = Add(100)"});
    // The values are, in order, the zone's height, its centre in radians, the width of its level
    // part and the length of the blend on each side, both in metres.
    data.terrain->flatZones.push_back({500.0, 1.0, 1000.0, 500.0});
    Compile(data);
    struct Case {
        double offset;  // rad from the zone's centre
        double expected;
    };
    // The blend is linear: 0.0055 is a fifth of the way from 0.005 to 0.0075, so the height falls
    // by a fifth of the 400 m difference, to 420.
    const Case cases[] = {
        {0.0, 500.0},    {0.003, 500.0},   {-0.0049, 500.0},  {0.005, 500.0},
        {-0.005, 500.0}, {0.00625, 300.0}, {-0.00625, 300.0}, {0.0055, 420.0},
        {0.0075, 100.0}, {-0.0075, 100.0}, {0.01, 100.0},     {-0.5, 100.0},
    };
    Values angles;
    for (const Case& c : cases) angles.push_back(1.0 + c.offset);
    const Values heights = TerrainFormula::GetTerrainHeights(data, AtAngles(angles), 0.0, kTwoPi);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(heights[i], cases[i].expected, 1e-6) << "offset " << cases[i].offset;
    EXPECT_EQ(heights[0], 500.0) << "the centre is exactly the zone's height";
    EXPECT_EQ(heights[1], 500.0);
}

TEST_F(TerrainFormulaTest, FlatZonesOutsideTheRangeAreSkippedAndDontWrap) {
    PlanetData data = Planet(100000.0, {"OUTPUT = Add(100)"});
    data.terrain->flatZones.push_back({0.0, 1.0, 1000.0, 500.0});     // A at 1 rad
    data.terrain->flatZones.push_back({50.0, 0.001, 1000.0, 500.0});  // B at 0.001 rad
    Compile(data);
    const Values points = AtAngles({1.0, 0.001, kTwoPi - 0.001});
    struct Case {
        const char* what;
        double from, to;
        Values expected;
    };
    // The range decides whether a zone is applied at all, not which points it touches. A ends at 1
    // + 0.0075 rad, so a range starting at 1.0076 skips it even for the point at its centre, while
    // one starting at 1.0074 applies it there too. B starts at 0.001 - 0.0075 = -0.0065, just
    // above the range that ends at -0.0066.
    const Case cases[] = {
        {"whole circle", 0.0, kTwoPi, {0.0, 50.0, 100.0}},  // B doesn't reach across angle 0
        {"range just short of A", 1.0076, 2.0, {100.0, 100.0, 100.0}},
        {"range just touching A's blend", 1.0074, 2.0, {0.0, 100.0, 100.0}},
        {"range below B", -1.0, -0.0066, {100.0, 100.0, 100.0}},
        {"a chunk near the end of the circle", kTwoPi - 0.01, kTwoPi, {100.0, 100.0, 100.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerrainFormula::GetTerrainHeights(data, points, c.from, c.to), c.expected) << c.what;
}

TEST_F(TerrainFormulaTest, OverlappingZonesApplyInFileOrder) {
    PlanetData data = Planet(100000.0, {"OUTPUT = Add(100)"});
    data.terrain->flatZones.push_back({500.0, 1.0, 1000.0, 500.0});
    data.terrain->flatZones.push_back({200.0, 1.00625, 1000.0, 500.0});
    Compile(data);
    // At 1.00625 rad: the first zone blends halfway to 300, then the second sets its own height.
    EXPECT_NEAR(TerrainFormula::GetTerrainHeights(data, AtAngles({1.00625}), 0.0, kTwoPi)[0], 200.0, 1e-9);
    // Only the order changes, with no new compile. Now the 200 m zone is laid first and the other
    // blends halfway from there to its own 500, which gives 350.
    std::swap(data.terrain->flatZones[0], data.terrain->flatZones[1]);
    EXPECT_NEAR(TerrainFormula::GetTerrainHeights(data, AtAngles({1.00625}), 0.0, kTwoPi)[0], 350.0, 1e-6);
}

TEST_F(TerrainFormulaTest, CompileFormulasPicksTheLinesForTheLevel) {
    struct Case {
        const char* what;
        std::map<DifficultyLevel, Lines> perLevel;
        std::optional<Lines> general;
        DifficultyLevel level;
        double expected;
    };
    const Case cases[] = {
        {"the level's own lines",
         {{DifficultyLevel::Normal, {"OUTPUT = Add(1)"}}, {DifficultyLevel::Hard, {"OUTPUT = Add(2)"}}},
         Lines{"OUTPUT = Add(3)"},
         DifficultyLevel::Hard,
         2.0},
        {"Normal's lines for a level without its own",
         {{DifficultyLevel::Normal, {"OUTPUT = Add(1)"}}},
         Lines{"OUTPUT = Add(3)"},
         DifficultyLevel::Realistic,
         1.0},
        {"the general lines without Normal's",
         {{DifficultyLevel::Hard, {"OUTPUT = Add(2)"}}},
         Lines{"OUTPUT = Add(3)"},
         DifficultyLevel::Realistic,
         3.0},
        {"no lines at all", {}, std::nullopt, DifficultyLevel::Normal, 0.0},
    };
    for (const Case& c : cases) {
        PlanetData data = Planet(1000.0, {});
        data.terrain->terrainFormula = c.general;
        for (const auto& [level, lines] : c.perLevel)
            data.terrain->terrainFormulaDifficulties.Set(level, lines);
        // A fresh log for each case keeps lines from an earlier one out of the comparison.
        log = StringLog();
        Compile(data, c.level);
        EXPECT_EQ(log.Text(), "") << c.what;
        // Having no lines at all is not an error: a sampler is still made, and it yields 0.
        ASSERT_TRUE(data.terrain->terrainSampler) << c.what;
        EXPECT_EQ(TerrainFormula::GetTerrainHeights(data, Values{0.3}, 0.0, kTwoPi), Values{c.expected})
            << c.what;
    }
}

TEST_F(TerrainFormulaTest, FailedFormulasAreReportedOnceAndGiveZeros) {
    struct Case {
        const char* what;
        Lines terrain;
        std::optional<Lines> texture;
        std::string log;
        double height, texel;
    };
    // Terrain and texture fail independently, so the other one keeps its value. A missing height
    // map does not fail its formula: that line adds nothing and the Add(1) after it still counts.
    const Case cases[] = {
        {"terrain fails",
         {"OUTPUT = Add(1..2)"},
         Lines{"OUTPUT = Add(2)"},
         "ERROR: terrain formula: Mars\n",
         0.0,
         2.0},
        {"texture fails",
         {"OUTPUT = Add(1)"},
         Lines{"OUTPUT = Nope(2)"},
         "ERROR: texture formula: Mars\n",
         1.0,
         0.0},
        {"texture missing", {"OUTPUT = Add(1)"}, std::nullopt, "ERROR: texture formula: Mars\n", 1.0, 0.0},
        {"a missing map is only reported",
         {"OUTPUT = AddHeightMap(Hills, 10, 5)", "Add(1)"},
         Lines{"OUTPUT = Add(2)"},
         "ERROR: Cant find heightmap: Hills\n",
         1.0,
         2.0},
    };
    for (const Case& c : cases) {
        PlanetData data = Planet(1000.0, c.terrain);
        data.terrain->textureFormula = c.texture;
        // The zone is centred at 0.3 of the circle, and the point 0.5 is about 1257 m away along
        // the ground, far beyond its 60 m reach. The heights expected at 0.5 therefore come from
        // the formula alone.
        data.terrain->flatZones.push_back({40.0, 0.3 * kTwoPi, 100.0, 10.0});  // not laid on a failed terrain
        log = StringLog();
        Compile(data);
        EXPECT_EQ(log.Text(), c.log) << c.what;
        const Values point{0.5};
        EXPECT_EQ(TerrainFormula::GetTerrainHeights(data, point, 0.0, kTwoPi), Values{c.height}) << c.what;
        EXPECT_EQ(TerrainFormula::GetTextureValues(data, point), Values{c.texel}) << c.what;
        // Only the failed terrain expects 0. Reading at the zone's centre shows that its 40 m is
        // not applied there.
        if (c.height == 0.0) {
            EXPECT_EQ(TerrainFormula::GetTerrainHeights(data, Values{0.3}, 0.0, kTwoPi), Values{0.0})
                << c.what;
        }
    }
}

TEST_F(TerrainFormulaTest, PlanetsWithoutCompiledTerrainGiveZeros) {
    PlanetData none;
    EXPECT_EQ(TerrainFormula::GetTerrainHeights(none, Values{0.1, 0.2}, 0.0, kTwoPi), (Values{0.0, 0.0}));
    EXPECT_EQ(TerrainFormula::GetTextureValues(none, Values{0.1}), Values{0.0});
    // The formula would give 9 once compiled, so a 0 shows that the query does not compile it on
    // demand.
    PlanetData notCompiled = Planet(1000.0, {"OUTPUT = Add(9)"});
    EXPECT_EQ(TerrainFormula::GetTerrainHeights(notCompiled, Values{0.1}, 0.0, kTwoPi), Values{0.0});
}

TEST_F(TerrainFormulaTest, HeightMapsRepeatOverTheirWidthInMetres) {
    // Circumference 2π × 1000; a width of a quarter of it repeats the spike four times round the planet.
    PlanetData data = Planet(1000.0, {"OUTPUT = AddHeightMap(Spike, 1570.7963267948965, 80)"});
    Compile(data);
    const Values heights =
        TerrainFormula::GetTerrainHeights(data, Values{0.0, 0.1875, 0.4375, 0.6875, 0.9375}, 0.0, kTwoPi);
    // Repeat k peaks at (k + 0.75) / 4 of the circle, which gives 0.1875, 0.4375, 0.6875 and
    // 0.9375.
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_NEAR(heights[i], 80.0, 1e-3) << "repeat " << i;
    EXPECT_EQ(heights[0], 0.0);
}

TEST_F(TerrainFormulaTest, MaxTerrainHeightSurveysTheWholeCircle) {
    // The spike peaks at 0.75 of each repeat; one repeat round the planet puts it on survey point 750.
    PlanetData data = Planet(1000.0, {"OUTPUT = AddHeightMap(Spike, 6283.185307179586, 80)", "Add(5)"});
    Compile(data);
    // The survey has to land on the peak to see it: point 750 of 1000 is exactly 0.75, where the
    // spike's 80 and the added 5 make 85.
    EXPECT_NEAR(TerrainFormula::GetMaxTerrainHeight(data), 85.0, 1e-3);
    // Centred on the same survey point and added after compiling, so the survey must take in the
    // zones as they stand now.
    data.terrain->flatZones.push_back({300.0, 0.75 * kTwoPi, 10.0, 10.0});
    EXPECT_NEAR(TerrainFormula::GetMaxTerrainHeight(data), 300.0, 1e-6);
    EXPECT_EQ(TerrainFormula::GetMaxTerrainHeight(PlanetData()), 0.0);
}

}  // namespace
}  // namespace Tavo
