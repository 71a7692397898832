/*
 * Builds small sets of bodies and checks what `Planet` derives from its data at set-up: mass,
 * sphere of influence, depth, satellite index, orbit, atmosphere radii, detail levels, display
 * name and materials. Most tests pass a list of `Body` records to `testing::SolarSystem`, which
 * links parents and satellites by name, and then compare the results with values worked out beside
 * the check. The material tests skip that fixture and call `SetupData` on a lone planet, with
 * their own texture lookup and a log whose lines they read back. A `HeadlessDriver` is created
 * before the bodies in each test.
 */
#include "src/world_base/Planet.h"
#include "src/world/Orbit.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/translations/TranslationState.h"

#include "engine/core/Destroy.h"
#include "engine/render/materials/Material.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Tavo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
using Body = testing::SolarSystem::Body;

// A root has no parent and a zero semi-major axis. The -1 is the orbit direction as given in the
// data; set-up turns it into 1 for a body that has a parent, as the first test checks.
Body Root(std::string name, double radius, double gravity) {
    return {std::move(name), radius, gravity, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt};
}
Body Around(std::string name, double radius, double gravity, std::string parent, double sma) {
    return {std::move(name), radius, gravity, 20000.0, std::move(parent), sma, 0.0, 0.0, -1, std::nullopt};
}

// The driver is declared before the system because members are built in that order and destroyed
// in reverse, so it outlives the bodies.
class PlanetSetupTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    // Listed out of order on purpose: satellites sort by semi-major axis.
    testing::SolarSystem system{{Root("Sun", 7.0e8, 274.0), Around("Earth", 6.4e6, 9.8, "Sun", 1.5e11),
                                 Around("Moon", 1.7e6, 1.62, "Earth", 3.8e8),
                                 Around("Venus", 6.0e6, 8.9, "Sun", 1.1e11),
                                 Around("Lost", 1.0e5, 1.0, "Nowhere", 1.0e9)}};
};

TEST_F(PlanetSetupTest, MassSphereDepthAndIndex) {
    struct Case {
        const char* name;
        const char* parent;  // "" for a root
        int depth;
        int index;
    };
    // "Lost" names a parent that is not in the list. It is expected to become a root like the Sun,
    // with depth 0 and index -1, and not to fail the set-up.
    const Case cases[] = {{"Sun", "", 0, -1},
                          {"Venus", "Sun", 1, 0},
                          {"Earth", "Sun", 1, 1},
                          {"Moon", "Earth", 2, 0},
                          {"Lost", "", 0, -1}};
    for (const Case& c : cases) {
        const Planet& planet = system[c.name];
        const double r = planet.Radius();
        // Mass here is surface gravity times radius squared, with no gravitational constant, so
        // acceleration at a distance d is simply mass / (d * d). For the Moon that is 1.62 * 1.7e6
        // * 1.7e6, about 4.68e12.
        EXPECT_DOUBLE_EQ(planet.mass, planet.data.basics.gravity * r * r) << c.name;
        EXPECT_EQ(planet.orbitalDepth, c.depth) << c.name;
        EXPECT_EQ(planet.satelliteIndex, c.index) << c.name;
        if (*c.parent == '\0') {
            EXPECT_FALSE(planet.HasParent()) << c.name;
            // A root has nothing to hand a craft over to, so its sphere has no edge. Code that
            // compares against this radius must cope with infinity.
            EXPECT_EQ(planet.SOI, kInf) << c.name;
            EXPECT_EQ(planet.orbit, nullptr) << c.name;
            EXPECT_TRUE(planet.trajectory.paths.empty()) << c.name;
            EXPECT_EQ(planet.GetSolarSystemPosition(123.0), Double2::zero()) << c.name;
            const Location here = planet.GetLocation(5.0);
            EXPECT_EQ(here.position, Double2::zero());
            EXPECT_EQ(here.velocity, Double2::zero());
            continue;
        }
        const Planet& parent = system[c.parent];
        EXPECT_EQ(planet.parentBody.Get(), &parent) << c.name;
        const double sma = planet.data.orbit->semiMajorAxis;
        // The mass ratio to the power 0.4 scales the semi-major axis. For the Moon the ratio is
        // about 0.0117, the power gives about 0.169, and 3.8e8 times that is about 6.4e7.
        EXPECT_DOUBLE_EQ(planet.SOI, std::pow(planet.mass / parent.mass, 0.4) * sma) << c.name;
        ASSERT_NE(planet.orbit, nullptr);
        EXPECT_EQ(planet.orbit->Planet().Get(), &parent) << c.name;
        EXPECT_EQ(planet.orbit->direction, 1) << c.name;  // -1 in the file
        ASSERT_EQ(planet.trajectory.paths.size(), 1u);
        // The tolerance grows with the orbit: 1e-12 of 1.5e11 allows 0.15 for the Earth, while the
        // Moon at 3.8e8 gets 0.00038.
        EXPECT_NEAR(planet.GetLocation(0.0).position.magnitude(), sma, sma * 1e-12) << c.name;
    }
    const Planet& sun = system["Sun"];
    // The count is asserted first because the next two lines index the list. The fixture lists
    // Earth before Venus, so the order below shows the sort by axis: 1.1e11 comes before 1.5e11.
    ASSERT_EQ(sun.satellites.size(), 2u);
    EXPECT_EQ(sun.satellites[0].Get(), &system["Venus"]);
    EXPECT_EQ(sun.satellites[1].Get(), &system["Earth"]);
    // The Moon's place in the system is the sum of the chain.
    const Planet& moon = system["Moon"];
    // Two terms are enough, since the Sun is a root and sits at zero. Both orbits must be read at
    // the same time, here 1e5.
    EXPECT_EQ(moon.GetSolarSystemPosition(1e5),
              moon.orbit->GetLocation(1e5).position + system["Earth"].orbit->GetLocation(1e5).position);
}

TEST(PlanetAtmosphereTest, DensityAndRadii) {
    engine::HeadlessDriver driver;
    auto bodies = testing::EarthAndMoon();
    bodies[0].timewarpHeight = 23000.0;
    testing::SolarSystem system(bodies);
    Planet& earth = system["Earth"];
    const Planet& moon = system["Moon"];
    const double R = earth.Radius();
    struct Case {
        double height;
        double density;
    };
    // At the ground the factor is 1 - e^-10, giving about 0.0049998. At exactly 30000 the density
    // is already 0, and it stays 0 above that and does not go negative.
    const Case cases[] = {{0.0, 0.005 * (1.0 - std::exp(-10.0))}, {30000.0, 0.0}, {30000.5, 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(earth.GetAtmosphericDensity(c.height), c.density, 1e-15) << c.height;
    EXPECT_EQ(moon.GetAtmosphericDensity(0.0), 0.0);
    // Minus infinity marks a body without air, so no height compares as inside it. Added to the
    // radius it would give minus infinity again, which is why the orbit radius below must come out
    // as the plain radius.
    EXPECT_EQ(moon.AtmosphereHeightPhysics(), -kInf);
    EXPECT_EQ(moon.OrbitRadius(), moon.Radius());
    EXPECT_EQ(moon.TimewarpRadius_Descend(), moon.Radius() + 5000.0);
    EXPECT_EQ(earth.OrbitRadius(), R + 30000.0);
    EXPECT_EQ(earth.TimewarpRadius_Ascend(), R + 25000.0);
    EXPECT_EQ(earth.TimewarpRadius_Descend(), R + 30000.0);
    // The upper edge is exclusive: a point 29999 up is inside, and one exactly 30000 up is
    // outside.
    EXPECT_TRUE(earth.IsInsideAtmosphere(Double2(R + 29999.0, 0.0)));
    EXPECT_FALSE(earth.IsInsideAtmosphere(Double2(R + 30000.0, 0.0)));
    // The direction of travel picks the radius. The craft sits on the x axis, so velocity +1 along
    // x climbs and gives the ascent radius, while -1 falls and gives the higher descent radius.
    EXPECT_EQ(Planet::GetTimewarpRadius_AscendDescend(Location(&earth, Double2(R, 0.0), Double2(1.0, 0.0))),
              R + 25000.0);
    EXPECT_EQ(Planet::GetTimewarpRadius_AscendDescend(Location(&earth, Double2(R, 0.0), Double2(-1.0, 0.0))),
              R + 30000.0);
    // Without terrain nothing is inside it, and the ground is flat.
    EXPECT_FALSE(earth.IsInsideTerrain(Double2(R + 0.5, 0.0), 0.0));
    EXPECT_TRUE(earth.IsInsideTerrain(Double2(R - 1.0, 0.0), 0.0));
    const Double2 normal = earth.GetTerrainNormal(Double2(0.0, R));
    EXPECT_NEAR(normal.x, 1.0, 1e-9);  // the tangent, in the direction of falling angles
    // Gravity points to the centre.
    const Double2 g = earth.GetGravity(Double2(0.0, 2.0 * R));
    // Twice the radius gives a quarter of the surface gravity. The sign is negative because the
    // point lies on the positive y axis and the pull is back towards the origin.
    EXPECT_NEAR(g.y, -earth.mass / (4.0 * R * R), 1e-12);
    EXPECT_EQ(g.x, 0.0);
}

TEST(PlanetLodTest, LevelsAndVertexCounts) {
    engine::HeadlessDriver driver;
    struct Case {
        double circumference;
        int maxLod;
    };
    // The cases fit one level for each doubling past 960, rounded up, and at least 1: 3840 / 960 =
    // 4 gives 2, while 3840.1 is just over and gives 3. Since 1920 and 3840 lie right on a step,
    // going from circumference to radius and back must not push them past it.
    const Case cases[] = {{960.0, 1}, {1920.0, 1}, {3840.0, 2}, {3840.1, 3}, {1.0, 1}};
    std::vector<Body> bodies;
    for (const Case& c : cases)
        bodies.push_back(Root("P" + std::to_string(bodies.size()), c.circumference / kTwoPi, 1.0));
    testing::SolarSystem system(bodies);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Bodies are read back by position, so case i belongs to the i-th body only while `order`
        // keeps the order of the list.
        const Planet& planet = *system.order[i];
        EXPECT_EQ(planet.GetMaxLOD(), cases[i].maxLod) << cases[i].circumference;
    }
    const Planet& small = *system.order[0];
    EXPECT_EQ(small.GetVerticeCount(1.0, 200.0), 10);  // 4.8 rounds up to the least count
    // The circumference of 960 divided by a spacing of 20 gives 48, which is above the least count
    // and is used as it is.
    EXPECT_EQ(small.GetVerticeCount(1.0, 20.0), 48);
    // No spacing would ask for infinitely many: it counts as none, so the least count.
    EXPECT_EQ(small.GetVerticeCount(1.0, 0.0), 10);
}

TEST(PlanetNameTest, KnownBodiesFollowTheLanguage) {
    engine::HeadlessDriver driver;
    testing::SolarSystem system({Root("Moon", 1.0e5, 1.0), Root("Kerbin", 1.0e5, 1.0)});
    EXPECT_EQ(system["Moon"].DisplayName.ToText(), "Moon");
    EXPECT_EQ(system["Kerbin"].DisplayName.ToText(), "Kerbin");
    Tavo_Translation other;
    other.Moon() = TranslationField::FromText("Luna");
    // The bodies are not set up again after the switch, so the checks that follow show that the
    // name is looked up when it is read. "Kerbin" stays the same because its text does not follow
    // the translation table.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(other));
    EXPECT_EQ(system["Moon"].DisplayName.ToText(), "Luna");
    EXPECT_EQ(system["Kerbin"].DisplayName.ToText(), "Kerbin");
    // The translation is state shared by the whole process, so the default has to be put back for
    // the tests that run later. The EXPECT checks above do not leave the test, so this line is
    // reached even when one of them fails.
    TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    EXPECT_EQ(system["Moon"].DisplayName.ToText(), "Moon");
}

TEST(PlanetMaterialTest, TerrainAndAtmosphereProperties) {
    engine::HeadlessDriver driver;
    auto texture = engine::Texture::Create(4, 4);
    // "Missing" and "Clouds" are left out of this map, so the lookup returns null for them and
    // each should end as a 1 by 1 placeholder plus a line in the log.
    std::map<std::string, std::shared_ptr<engine::Texture>> textures{{"Ground", texture}, {"Air", texture}};
    const Planet::TextureLookup lookup = [&](const std::string& name) -> std::shared_ptr<engine::Texture> {
        const auto found = textures.find(name);
        return found == textures.end() ? nullptr : found->second;
    };
    PlanetData data = testing::SolarSystem::MakeData(Root("Rock", 30000.0, 1.0));
    TerrainTexture look;
    look.planetTexture = "Ground";
    look.surfaceTexture_A = "Ground";
    look.surfaceTexture_B = "Missing";
    look.terrainTexture_C = "Ground";
    look.surfaceTextureSize_A = {100.0f, 50.0f};
    look.surfaceTextureSize_B = {100.0f, 50.0f};
    // The zero width makes the repeat count a division by zero, which must end as the largest int
    // and not as an undefined conversion.
    look.terrainTextureSize_C = {0.0f, 50.0f};
    look.surfaceLayerSize = 300.0f;
    look.shadowHeight = 600.0f;
    look.minFade = 0.25f;
    TerrainModule terrain;
    terrain.TERRAIN_TEXTURE_DATA = look;
    data.terrain = terrain;
    data.hasTerrain = true;
    Atmosphere_Visuals visuals;
    visuals.GRADIENT = Atmosphere_Visuals::Gradient{};
    visuals.GRADIENT->height = 3000.0;
    visuals.GRADIENT->texture = "Air";
    visuals.CLOUDS = Atmosphere_Visuals::Clouds{};
    visuals.CLOUDS->texture = "Clouds";
    data.atmosphereVisuals = visuals;
    data.hasAtmosphereVisuals = true;

    testing::CollectingLog log;
    Planet* planet = engine::SceneObject::Create("Rock")->AddComponent<Planet>();
    planet->SetupData("Rock", data, nullptr, nullptr, log, lookup, DifficultyLevel::Normal, nullptr);

    ASSERT_NE(planet->terrainMaterial, nullptr);
    const engine::Material& ground = *planet->terrainMaterial;
    EXPECT_EQ(ground.GetTexture("_PlanetTexture"), texture);
    EXPECT_EQ(planet->planetTexture, texture);
    const auto missing = ground.GetTexture("_TextureB");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->width(), 1);
    EXPECT_EQ(missing->height(), 1);
    const double R = 30000.0;
    const engine::Vector4 repeatA = ground.GetVector("_RepeatA");
    // The quotient is about 188496 / 471.24, almost exactly 400, so truncation could land on
    // either side of the whole number. The test repeats the same mix of float and double
    // arithmetic and does not write 400.
    EXPECT_EQ(repeatA.x, static_cast<float>(static_cast<int>(R * kTwoPi / (100.0f * 4.712389f))));
    EXPECT_EQ(repeatA.y, 600.0f);
    EXPECT_EQ(ground.GetVector("_RepeatTerrain").x, static_cast<float>(std::numeric_limits<int>::max()));
    // Sizes reach the shader as radius over size: 30000 / 300 = 100 here, and 30000 / 600 = 50 for
    // the shadow. The y repeat above follows the same pattern, 30000 / 50 = 600.
    EXPECT_EQ(ground.GetFloat("_SurfaceSize"), 100.0f);
    EXPECT_EQ(ground.GetFloat("_ShadowSize"), 50.0f);
    EXPECT_EQ(ground.GetFloat("_Min"), 0.25f);
    EXPECT_TRUE(ground.HasProperty("_Fog"));

    ASSERT_NE(planet->atmosphereMaterial, nullptr);
    const engine::Material& air = *planet->atmosphereMaterial;
    EXPECT_EQ(air.GetTexture("_GradientTex"), texture);
    // With a radius of 30000 and a height of 3000 this is 33000 / 3000 - 1 = 10.
    EXPECT_EQ(air.GetFloat("_GradientMultiplier"), static_cast<float>((R + 3000.0) / 3000.0) - 1.0f);
    EXPECT_EQ(air.GetTexture("_CouldTex")->width(), 1);

    std::size_t reports = 0;
    for (const std::string& line : log.lines) {
        // Other messages are passed over, so this test depends only on the two missing textures
        // being reported once each.
        if (line == "ERROR: cant find texture: Missing" || line == "ERROR: cant find texture: Clouds")
            ++reports;
    }
    EXPECT_EQ(reports, 2u);
    EXPECT_EQ(planet->maxTerrainHeight, 200.0);  // flat terrain, plus the margin
}

}  // namespace
// A missing block still gives the body its material, and one line that names the planet and the block.
TEST(PlanetMaterialTest, AMissingBlockIsOneLineAndTheMaterialUsesItsDefaults) {
    engine::HeadlessDriver driver;
    auto texture = engine::Texture::Create(4, 4);
    const Planet::TextureLookup lookup = [&](const std::string& name) -> std::shared_ptr<engine::Texture> {
        // Each name but "None" gives a 4 pixel wide picture, so a width of 1 further down shows
        // that the placeholder was used.
        return name == "None" ? nullptr : texture;
    };
    struct Case {
        const char* label;
        bool textureData, gradient, clouds;
        std::vector<std::string> lines;
    };
    // Each row after the first leaves out one block. The log is compared whole, so a missing block
    // must not bring a second line about the texture it would have named.
    const Case cases[] = {
        {"every block", true, true, true, {}},
        {"no terrain textures",
         false,
         true,
         true,
         {"ERROR: Rock has no TERRAIN_TEXTURE_DATA in TERRAIN_DATA; its material uses the defaults"}},
        {"no gradient",
         true,
         false,
         true,
         {"ERROR: Rock has no GRADIENT in ATMOSPHERE_VISUALS_DATA; its material uses the defaults"}},
        {"no clouds",
         true,
         true,
         false,
         {"ERROR: Rock has no CLOUDS in ATMOSPHERE_VISUALS_DATA; its material uses the defaults"}},
    };
    const double R = 30000.0;
    for (const Case& c : cases) {
        PlanetData data = testing::SolarSystem::MakeData(Root("Rock", R, 1.0));
        TerrainModule terrain;
        terrain.terrainFormula = std::vector<std::string>{"OUTPUT = Add(0)"};
        terrain.textureFormula = std::vector<std::string>{"OUTPUT = Add(0.5)"};
        if (c.textureData) terrain.TERRAIN_TEXTURE_DATA = TerrainTexture{};
        data.terrain = terrain;
        data.hasTerrain = true;
        Atmosphere_Visuals visuals;
        if (c.gradient) visuals.GRADIENT = Atmosphere_Visuals::Gradient{2000, 3000.0, "Air"};
        if (c.clouds)
            visuals.CLOUDS = Atmosphere_Visuals::Clouds{"Clouds", 500.0f, 1000.0f, 400.0f, 0.5f, 0.0f};
        data.atmosphereVisuals = visuals;
        data.hasAtmosphereVisuals = true;
        // The block starts with default values, so its four texture names are filled in here. The
        // lookup then finds each one and the log stays empty for them.
        if (c.textureData) data.terrain->TERRAIN_TEXTURE_DATA->planetTexture = "Ground";
        if (c.textureData) data.terrain->TERRAIN_TEXTURE_DATA->surfaceTexture_A = "Ground";
        if (c.textureData) data.terrain->TERRAIN_TEXTURE_DATA->surfaceTexture_B = "Ground";
        if (c.textureData) data.terrain->TERRAIN_TEXTURE_DATA->terrainTexture_C = "Ground";

        testing::CollectingLog log;
        Planet* planet = engine::SceneObject::Create("Rock")->AddComponent<Planet>();
        planet->SetupData("Rock", data, nullptr, nullptr, log, lookup, DifficultyLevel::Normal, nullptr);
        EXPECT_EQ(log.lines, c.lines) << c.label;

        ASSERT_NE(planet->terrainMaterial, nullptr) << c.label;
        const engine::Material& ground = *planet->terrainMaterial;
        EXPECT_EQ(ground.GetTexture("_PlanetTexture")->width(), c.textureData ? 4 : 1) << c.label;
        ASSERT_TRUE(planet->planetTexture) << c.label;
        // The defaults' sizes are -1, as a file without them would give.
        EXPECT_EQ(ground.GetFloat("_SurfaceSize"), static_cast<float>(-R)) << c.label;

        ASSERT_NE(planet->atmosphereMaterial, nullptr) << c.label;
        const engine::Material& air = *planet->atmosphereMaterial;
        // Without the gradient block the height falls back to 1, so the multiplier becomes 30001 /
        // 1 - 1 = 30000 in place of 10.
        const double gh = c.gradient ? 3000.0 : 1.0;
        EXPECT_EQ(air.GetTexture("_GradientTex")->width(), c.gradient ? 4 : 1) << c.label;
        EXPECT_EQ(air.GetFloat("_GradientMultiplier"), static_cast<float>((R + gh) / gh) - 1.0f) << c.label;
        EXPECT_EQ(air.GetTexture("_CouldTex")->width(), c.clouds ? 4 : 1) << c.label;
        EXPECT_EQ(air.GetFloat("_Alpha"), c.clouds ? 0.5f : 1.0f) << c.label;
        // The cloud size builds on the gradient height as well: (30000 + 3000) / 400 = 82.5 with
        // both blocks, and 30001 / 400, about 75, when only the gradient is missing.
        EXPECT_EQ(air.GetFloat("_CloudSizeY"), static_cast<float>(R + gh) / (c.clouds ? 400.0f : 1.0f))
            << c.label;
        // Each round creates another object named "Rock", so the old one is destroyed at once,
        // after the last check that reads its materials.
        engine::DestroyImmediate(planet->sceneObject());
    }
}

}  // namespace Tavo
