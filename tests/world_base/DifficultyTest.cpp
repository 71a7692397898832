/*
 * Checks how a difficulty level rescales a planet and which constants it hands out. The planet
 * tests build one fully equipped body, let ApplyScales change it in place, and compare the result
 * with the starting numbers times the expected factors. A factor stored on the planet for the
 * current level wins over the level's default, and heights in the air scale when the physics
 * module is there with its flag on. The remaining tests cover the per-level tables, the translated
 * name and the JSON form. The current translation is shared state, so the test that switches it
 * puts the default back before it ends.
 */
#include "src/world_base/Difficulty.h"

#include "src/world_base/PlanetData.h"

#include "src/translations/TranslationState.h"

#include "src/foundation/io/JsonFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <utility>

namespace Tavo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A body with every module that difficulty scales.
PlanetData ScaledPlanet() {
    PlanetData data;
    data.basics.radius = 300000.0;
    data.basics.gravity = 9.8;
    data.basics.timewarpHeight = 23000.0;

    Atmosphere_Physics air;
    air.height = 30000.0;
    air.curve = 10.0;
    data.atmospherePhysics = air;
    // The module and its flag are stored separately and both must be set: with the flag off,
    // ApplyScales leaves the heights as they are.
    data.hasAtmospherePhysics = true;

    Atmosphere_Visuals visuals;
    visuals.GRADIENT = Atmosphere_Visuals::Gradient{30, 35000.0, "Atmo"};
    Atmosphere_Visuals::Clouds clouds;
    clouds.startHeight = 3000.0f;
    clouds.width = 100.0f;
    clouds.height = 2000.0f;
    visuals.CLOUDS = clouds;
    ColorGradient fog;
    // Two keys at different distances show that the whole list is scaled and not just its first
    // entry.
    fog.keys = {{engine::Color::White(), 100.0f}, {engine::Color::Black(), 400.0f}};
    visuals.FOG = fog;
    data.atmosphereVisuals = visuals;
    data.hasAtmosphereVisuals = true;

    OrbitModule orbit;
    orbit.semiMajorAxis = 1e9;
    orbit.multiplierSOI = 1.5;
    data.orbit = orbit;
    data.hasOrbit = true;
    return data;
}

// Runs the levels on a planet without factors of its own, so the expected numbers come from the
// level defaults alone.
TEST(Difficulty, ApplyScalesOfEachLevel) {
    struct Case {
        Difficulty difficulty;
        double radius, atmosphere, curve, distance;
        int positionZ;
    };
    // positionZ is a whole number, so its product is cut to an int: for Hard, 30 × 1.6666667 is
    // 50.000001 and gives 50.
    const Case cases[] = {
        {Difficulty::Normal(), 1.0, 1.0, 1.0, 1.0, 30},
        {Difficulty::Hard(), 2.0, 1.6666667, 1.5, 2.0, 50},
        // 3.3333333 × 30 is just short of 100, and truncates.
        {Difficulty::Realistic(), 20.0, 3.3333333, 3.0, 20.0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty.difficulty));
        // ApplyScales multiplies in place, so a planet shared between the rows would carry the
        // factors of the earlier levels into the later ones.
        PlanetData data = ScaledPlanet();
        c.difficulty.ApplyScales(data);
        // Cloud and fog values are floats. The comparisons are exact, so the expected products
        // have to be formed in single precision too.
        const float a = static_cast<float>(c.atmosphere);
        EXPECT_EQ(data.basics.radius, 300000.0 * c.radius);
        EXPECT_EQ(data.basics.gravity, 9.8) << "gravity only follows a planet's own factor";
        EXPECT_EQ(data.basics.timewarpHeight, 23000.0 * c.atmosphere);
        EXPECT_EQ(data.atmospherePhysics->height, 30000.0 * c.atmosphere);
        EXPECT_EQ(data.atmospherePhysics->curve, 10.0 * c.curve);
        EXPECT_EQ(data.atmosphereVisuals->GRADIENT->height, 35000.0 * c.atmosphere);
        EXPECT_EQ(data.atmosphereVisuals->GRADIENT->positionZ, c.positionZ);
        EXPECT_EQ(data.atmosphereVisuals->CLOUDS->startHeight, 3000.0f * a);
        EXPECT_EQ(data.atmosphereVisuals->CLOUDS->width, 100.0f * a);
        EXPECT_EQ(data.atmosphereVisuals->CLOUDS->height, 2000.0f * a);
        EXPECT_EQ(data.atmosphereVisuals->FOG->keys[0].distance, 100.0f * a);
        EXPECT_EQ(data.atmosphereVisuals->FOG->keys[1].distance, 400.0f * a);
        EXPECT_EQ(data.orbit->semiMajorAxis, 1e9 * c.distance);
        // The levels have no default for the sphere of influence other than 1, so this multiplier
        // keeps its value.
        EXPECT_EQ(data.orbit->multiplierSOI, 1.5);
    }
    // The factor is 1.6666667 and not 5/3, so 30000 m becomes 50000.001 m, which is why this check
    // has a tolerance.
    PlanetData hard = ScaledPlanet();
    Difficulty::Hard().ApplyScales(hard);
    EXPECT_NEAR(hard.atmospherePhysics->height, 50000.0, 0.01) << "30 km of air becomes about 50 km";
}

TEST(Difficulty, PlanetFactorsOverrideTheLevelDefaults) {
    PlanetData data = ScaledPlanet();
    // A stored factor of 1 is a real override: it replaces Hard's default of 2, and the radius
    // stays at 300000.
    data.basics.radiusDifficultyScale.Set(DifficultyLevel::Hard, 1.0);
    data.basics.gravityDifficultyScale.Set(DifficultyLevel::Hard, 2.0);
    data.atmospherePhysics->heightDifficultyScale.Set(DifficultyLevel::Hard, 3.0);
    data.atmospherePhysics->curveScale.Set(DifficultyLevel::Hard, 0.5);
    data.orbit->smaDifficultyScale.Set(DifficultyLevel::Hard, 5.0);
    data.orbit->soiDifficultyScale.Set(DifficultyLevel::Hard, 4.0);
    // Factors of other levels don't apply.
    data.basics.radiusDifficultyScale.Set(DifficultyLevel::Realistic, 7.0);
    data.orbit->soiDifficultyScale.Set(DifficultyLevel::Normal, 9.0);

    const Difficulty hard = Difficulty::Hard();
    EXPECT_EQ(hard.GetRadiusScale(data), 1.0);
    EXPECT_EQ(hard.GetSoiScale(data), 4.0);
    hard.ApplyScales(data);
    EXPECT_EQ(data.basics.radius, 300000.0);
    EXPECT_EQ(data.basics.gravity, 9.8 * 2.0);
    // The timewarp height has no factor of its own here. It follows the atmosphere height factor,
    // so 23000 × 3 gives 69000.
    EXPECT_EQ(data.basics.timewarpHeight, 23000.0 * 3.0);
    EXPECT_EQ(data.atmospherePhysics->height, 90000.0);
    EXPECT_EQ(data.atmospherePhysics->curve, 5.0);
    EXPECT_EQ(data.atmosphereVisuals->GRADIENT->height, 35000.0 * 3.0);
    EXPECT_EQ(data.atmosphereVisuals->GRADIENT->positionZ, 90);
    EXPECT_EQ(data.orbit->semiMajorAxis, 5e9);
    // The factor multiplies the planet's own multiplier and does not replace it: 1.5 × 4 = 6.
    EXPECT_EQ(data.orbit->multiplierSOI, 6.0);

    // With no factors stored, the getters must fall back to the level's defaults, or to 1 for
    // gravity and the sphere of influence.
    const PlanetData plain;
    EXPECT_EQ(Difficulty::Realistic().GetRadiusScale(plain), 20.0);
    EXPECT_EQ(Difficulty::Realistic().GetGravityScale(plain), 1.0);
    EXPECT_EQ(Difficulty::Realistic().GetAtmosphereHeightScale(plain), 3.3333333);
    EXPECT_EQ(Difficulty::Realistic().GetAtmosphereCurveScale(plain), 3.0);
    EXPECT_EQ(Difficulty::Realistic().GetSmaScale(plain), 20.0);
    EXPECT_EQ(Difficulty::Realistic().GetSoiScale(plain), 1.0);
}

// The height factor reaches the timewarp height, the gradient, the clouds and the fog as well as
// the air itself. Without usable physics it must count as 1 for them, while the radius still
// doubles under Hard.
TEST(Difficulty, WithoutAtmospherePhysicsHeightsAreNotScaled) {
    struct Case {
        const char* what;
        bool module, flag;
    };
    // A converted planet with thin air keeps its module but not the flag.
    const Case cases[] = {{"no module", false, false}, {"module without its flag", true, false}};
    for (const Case& c : cases) {
        PlanetData data = ScaledPlanet();
        if (!c.module) data.atmospherePhysics.reset();
        data.hasAtmospherePhysics = c.flag;
        Difficulty::Hard().ApplyScales(data);
        EXPECT_EQ(data.basics.radius, 600000.0) << c.what;
        EXPECT_EQ(data.basics.timewarpHeight, 23000.0) << c.what;
        EXPECT_EQ(data.atmosphereVisuals->GRADIENT->height, 35000.0) << c.what;
        EXPECT_EQ(data.atmosphereVisuals->CLOUDS->width, 100.0f) << c.what;
        // The height can be read just in the row that keeps the module, since dereferencing an
        // empty optional is undefined.
        if (c.module) {
            EXPECT_EQ(data.atmospherePhysics->height, 30000.0) << c.what;
        }
    }
}

// ApplyScales has to test each optional part before scaling it, and must not create one in
// passing. The radius still grows, 300000 × 20, so the call did run to its effect.
TEST(Difficulty, ModulesTheFileLeavesOutStayOut) {
    PlanetData data = ScaledPlanet();
    data.atmosphereVisuals->GRADIENT.reset();
    data.atmosphereVisuals->CLOUDS.reset();
    data.atmosphereVisuals->FOG.reset();
    data.orbit.reset();
    data.hasOrbit = false;
    Difficulty::Realistic().ApplyScales(data);
    EXPECT_FALSE(data.atmosphereVisuals->GRADIENT || data.atmosphereVisuals->CLOUDS ||
                 data.atmosphereVisuals->FOG);
    EXPECT_FALSE(data.orbit);
    EXPECT_EQ(data.basics.radius, 6000000.0);
}

TEST(Difficulty, GradientDepthOfExtremeProducts) {
    struct Case {
        double factor;
        int positionZ;
        int expected;
    };
    // The product is formed as a double and must be brought into int range before the conversion,
    // because casting an out-of-range double to int is undefined in C++. 1e9 × 30 = 3e10 is above
    // INT_MAX and stops there. Fractions are cut towards zero: 0.5 × -3 = -1.5 gives -1, where
    // rounding down would give -2.
    const Case cases[] = {
        {kInf, 30, INT_MIN},  // an infinite product gives the smallest int
        {-kInf, 30, INT_MIN}, {kInf, -30, INT_MIN}, {kInf, 0, INT_MIN},  // 0 × ∞ is NaN: the same
        {1e9, 30, INT_MAX},   {1e9, -30, INT_MIN},  {0.5, -3, -1},      {0.5, 3, 1},
    };
    for (const Case& c : cases) {
        PlanetData data = ScaledPlanet();
        // Normal's own height factor is 1, so storing one on the planet is the way to feed an
        // arbitrary factor into the product.
        data.atmospherePhysics->heightDifficultyScale.Set(DifficultyLevel::Normal, c.factor);
        data.atmosphereVisuals->GRADIENT->positionZ = c.positionZ;
        Difficulty::Normal().ApplyScales(data);
        EXPECT_EQ(data.atmosphereVisuals->GRADIENT->positionZ, c.expected)
            << "factor " << c.factor << " positionZ " << c.positionZ;
    }
}

// Pins the constants of each level. The last two rows cast numbers outside the enum, one above and
// one below, so a lookup that indexed an array by level would read out of bounds.
TEST(Difficulty, PerLevelTables) {
    struct Case {
        DifficultyLevel level;
        double radius, atmosphere, curve, distance, isp, dryMass, engineMass;
        int timewarpIndex;
        float minHeat, heat;
        std::array<int, 4> milestones;
        std::string name;
    };
    const Case cases[] = {
        {DifficultyLevel::Normal, 1, 1, 1, 1, 1, 1, 1, 2, 1.0f, 1.0f, {1000, 5000, 10000, 15000}, "Normal"},
        {DifficultyLevel::Hard,
         2,
         1.6666667,
         1.5,
         2,
         1,
         1,
         1,
         2,
         1.3f,
         1.3f,
         {1000, 10000, 20000, 30000},
         "Hard"},
        {DifficultyLevel::Realistic,
         20,
         3.3333333,
         3,
         20,
         1.5,
         0.25,
         0.5,
         3,
         3.0f,
         4.5f,
         {1000, 10000, 25000, 50000},
         "Realistic"},
        // A level number no build has: the Normal tables, and no name.
        {static_cast<DifficultyLevel>(7), 1, 1, 1, 1, 1, 1, 1, 2, 1.0f, 1.0f, {1000, 5000, 10000, 15000}, ""},
        {static_cast<DifficultyLevel>(-1),
         1,
         1,
         1,
         1,
         1,
         1,
         1,
         2,
         1.0f,
         1.0f,
         {1000, 5000, 10000, 15000},
         ""},
    };
    for (const Case& c : cases) {
        const Difficulty d{c.level};
        SCOPED_TRACE(static_cast<int>(c.level));
        EXPECT_EQ(d.DefaultRadiusScale(), c.radius);
        EXPECT_EQ(d.DefaultAtmoHeightScale(), c.atmosphere);
        EXPECT_EQ(d.DefaultAtmoCurveScale(), c.curve);
        EXPECT_EQ(d.DefaultSmaScale(), c.distance);
        EXPECT_EQ(d.IspMultiplier(), c.isp);
        EXPECT_EQ(d.DryMassMultiplier(), c.dryMass);
        EXPECT_EQ(d.EngineMassMultiplier(), c.engineMass);
        EXPECT_EQ(d.MaxPhysicsTimewarpIndex(), c.timewarpIndex);
        EXPECT_EQ(d.MinHeatVelocityMultiplier(), c.minHeat);
        EXPECT_EQ(d.HeatVelocityMultiplier(), c.heat);
        EXPECT_EQ(d.AltitudeMilestones(), c.milestones);
        EXPECT_EQ(d.GetDisplayName(), c.name);
    }
    // Widening to double exposes the nearest float to 1.3. A multiplier kept as the double 1.3
    // would not equal this number.
    EXPECT_EQ(static_cast<double>(Difficulty::Hard().HeatVelocityMultiplier()), 1.2999999523162842)
        << "the heat factors are single precision";
}

TEST(Difficulty, DisplayNameFollowsTheCurrentLanguage) {
    Tavo_Translation german;
    german.Difficulty_Hard().SetVariant(0, "Schwer");
    // The translation is moved into shared state, so german must not be used after this call.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(german));
    EXPECT_EQ(Difficulty::Hard().GetDisplayName(), "Schwer");
    EXPECT_EQ(Difficulty::Normal().GetDisplayName(), "Normal") << "English where the language has no text";
    // Puts the shared language back, so tests that run later see English names. The checks above
    // are EXPECTs, which don't leave the function, so a failed one still reaches this line.
    TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    EXPECT_EQ(Difficulty::Hard().GetDisplayName(), "Hard");
}

// A saved difficulty holds the enum's number, 1 for Hard and 2 for Realistic, so renumbering the
// levels would change the meaning of existing saves. The scale dictionaries in planet files use
// the level names instead.
TEST(Difficulty, SavedAsTheLevelNumber) {
    EXPECT_EQ(JsonFiles::ToJson(Difficulty::Realistic()), R"({"difficulty":2})");
    EXPECT_EQ(JsonFiles::FromJson<Difficulty>(R"({"difficulty":1})")->difficulty, DifficultyLevel::Hard);
}

}  // namespace
}  // namespace Tavo
