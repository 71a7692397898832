/*
 * Checks the planet data types: the defaults a sparse file leaves, the flags set while reading,
 * the text written back, and the small calculations on keys and angles. The reading tests pass
 * JSON to PlanetDataLoader::ReadPlanetJson, many of them through Read, which wraps a few members
 * into a minimal planet. A module's flag is derived from its presence in the file and is not
 * stored, so writing goes by the module itself. The last tests need no file: they fill a
 * post-processing module, a fog gradient or a landmark directly and query it.
 */
#include "src/world_base/PlanetData.h"

#include "src/world_base/PlanetDataLoader.h"

#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// The members are placed after BASE_DATA, so a non-empty argument has to start with a comma. It
// may name BASE_DATA again, as the test for unknown level names does.
PlanetData Read(const std::string& members) {
    return PlanetDataLoader::ReadPlanetJson("{\"version\": \"1.5\", \"BASE_DATA\": {}" + members + "}");
}

// The test tables fill this by position, and since the fields share one type, swapping two of them
// would compile and silently check the wrong module.
struct Flags {
    bool atmospherePhysics, atmosphereVisuals, terrain, postProcessing, orbit;
};

Flags FlagsOf(const PlanetData& data) {
    return {data.hasAtmospherePhysics, data.hasAtmosphereVisuals, data.hasTerrain, data.hasPostProcessing,
            data.hasOrbit};
}

TEST(PlanetData, MissingKeysKeepTheDefaultsOfEveryBlock) {
    const PlanetData data = Read("");
    EXPECT_EQ(data.version, "1.5");
    const BasicModule& basics = data.basics;
    EXPECT_EQ(basics.radius, -1.0);
    EXPECT_EQ(basics.gravity, -1.0);
    EXPECT_EQ(basics.timewarpHeight, -1.0);
    // NaN is not equal to itself, so a comparison with EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(basics.velocityArrowsHeight));
    EXPECT_EQ(basics.mapColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(basics.significant);
    EXPECT_TRUE(basics.rotateCamera);
    EXPECT_TRUE(basics.radiusDifficultyScale.empty());
    EXPECT_TRUE(basics.gravityDifficultyScale.empty());

    const LogsModule& logs = data.logs;
    EXPECT_TRUE(logs.Landed && logs.Takeoff && logs.Atmosphere && logs.Orbit && logs.Crash)
        << "a file without ACHIEVEMENT_DATA offers every log";
    EXPECT_TRUE(data.landmarks.empty());
    const Flags flags = FlagsOf(data);
    EXPECT_FALSE(flags.atmospherePhysics || flags.atmosphereVisuals || flags.terrain ||
                 flags.postProcessing || flags.orbit);
}

// A module given as an empty object is present and holds its defaults, while a missing or null one
// leaves the flag off. Each row names the flags it expects, so a module that switched on a
// neighbour's flag would fail too.
TEST(PlanetData, EachPresentModuleSetsItsFlagAndKeepsItsDefaults) {
    struct Case {
        std::string members;
        Flags flags;
        std::function<void(const PlanetData&)> check;
    };
    const Case cases[] = {
        {", \"ATMOSPHERE_PHYSICS_DATA\": {}",
         {true, false, false, false, false},
         [](const PlanetData& d) {
             const Atmosphere_Physics& a = *d.atmospherePhysics;
             EXPECT_EQ(a.height, -1.0);
             EXPECT_EQ(a.density, -1.0);
             EXPECT_EQ(a.curve, -1.0);
             EXPECT_EQ(a.parachuteMultiplier, 1.0);
             EXPECT_EQ(a.upperAtmosphere, 0.5);
             EXPECT_EQ(a.shockwaveIntensity, 0.5f);
             EXPECT_EQ(a.minHeatingVelocityMultiplier, 1.0f);
             EXPECT_TRUE(a.curveScale.empty() && a.heightDifficultyScale.empty());
         }},
        {", \"ATMOSPHERE_VISUALS_DATA\": {}",
         {false, true, false, false, false},
         [](const PlanetData& d) {
             const Atmosphere_Visuals& v = *d.atmosphereVisuals;
             EXPECT_FALSE(v.GRADIENT || v.CLOUDS || v.FOG) << "each part is absent unless stored";
         }},
        {", \"ATMOSPHERE_VISUALS_DATA\": {\"GRADIENT\": {}, \"CLOUDS\": {}, \"FOG\": {}}",
         {false, true, false, false, false},
         [](const PlanetData& d) {
             // An empty object is enough to create a part, in contrast to the row above. Sizes and
             // alpha then start at 1, but the velocity at 0, so the clouds stand still.
             const Atmosphere_Visuals& v = *d.atmosphereVisuals;
             EXPECT_EQ(v.GRADIENT->positionZ, -1);
             EXPECT_EQ(v.GRADIENT->height, 1.0);
             EXPECT_EQ(v.GRADIENT->texture, "None");
             EXPECT_EQ(v.CLOUDS->texture, "None");
             EXPECT_EQ(v.CLOUDS->startHeight, 1.0f);
             EXPECT_EQ(v.CLOUDS->width, 1.0f);
             EXPECT_EQ(v.CLOUDS->height, 1.0f);
             EXPECT_EQ(v.CLOUDS->alpha, 1.0f);
             EXPECT_EQ(v.CLOUDS->velocity, 0.0f);
             EXPECT_TRUE(v.FOG->keys.empty());
         }},
        {", \"TERRAIN_DATA\": {}",
         {false, false, true, false, false},
         [](const PlanetData& d) {
             const TerrainModule& t = *d.terrain;
             EXPECT_FALSE(t.TERRAIN_TEXTURE_DATA || t.terrainFormula || t.textureFormula || t.rocks);
             EXPECT_TRUE(t.terrainFormulaDifficulties.empty() && t.flatZones.empty());
             EXPECT_EQ(t.verticeSize, 0.0f);
             EXPECT_TRUE(t.collider);
             // Reading a file stores the formulas as text and makes no samplers, so code that
             // needs one has to create it after loading.
             EXPECT_FALSE(t.terrainSampler || t.textureSampler);
         }},
        {", \"TERRAIN_DATA\": {\"TERRAIN_TEXTURE_DATA\": {}, \"flatZones\": [{}], \"rocks\": {}}",
         {false, false, true, false, false},
         [](const PlanetData& d) {
             const TerrainTexture& x = *d.terrain->TERRAIN_TEXTURE_DATA;
             for (const std::string& name :
                  {x.planetTexture, x.surfaceTexture_A, x.surfaceTexture_B, x.terrainTexture_C})
                 EXPECT_EQ(name, "None");
             for (float value : {x.planetTextureCutout, x.surfaceLayerSize, x.minFade, x.maxFade,
                                 x.shadowIntensity, x.shadowHeight})
                 EXPECT_EQ(value, -1.0f);
             for (engine::Vector2 size :
                  {x.surfaceTextureSize_A, x.surfaceTextureSize_B, x.terrainTextureSize_C}) {
                 // Both axes are checked, since a default that set just x would otherwise pass.
                 EXPECT_EQ(size.x, -1.0f);
                 EXPECT_EQ(size.y, -1.0f);
             }
             // at() throws on an empty list, which the test framework reports as a failure, where
             // an index would read out of bounds.
             const FlatZone& zone = d.terrain->flatZones.at(0);
             EXPECT_TRUE(zone.height == 0.0 && zone.angle == 0.0 && zone.width == 0.0 &&
                         zone.transition == 0.0);
             const RockData& rocks = *d.terrain->rocks;
             // Rocks don't follow the texture block's convention: a missing type is empty text and
             // not "None", and missing numbers are 0 and not -1.
             EXPECT_EQ(rocks.rockType, "");
             for (float value :
                  {rocks.rockDensity, rocks.minSize, rocks.maxSize, rocks.powerCurve, rocks.maxAngle})
                 EXPECT_EQ(value, 0.0f);
         }},
        {", \"POST_PROCESSING\": {\"keys\": [{}]}",
         {false, false, false, true, false},
         [](const PlanetData& d) {
             const PostProcessingModule::Key& k = d.postProcessing->keys.at(0);
             EXPECT_EQ(k.height, 0.0f);
             // This is the default of the current format. Planets converted from the older one get
             // 1.65 for the same missing member.
             EXPECT_EQ(k.shadowIntensity, 1.75f);
             EXPECT_EQ(k.starIntensity, 1.0f);
             EXPECT_EQ(k.hueShift, 0.0f);
             EXPECT_EQ(k.saturation, 1.0f);
             EXPECT_EQ(k.contrast, 1.1f);
             EXPECT_TRUE(k.red == 1.0f && k.green == 1.0f && k.blue == 1.0f);
         }},
        {", \"ORBIT_DATA\": {}",
         {false, false, false, false, true},
         [](const PlanetData& d) {
             const OrbitModule& o = *d.orbit;
             // A missing parent stays absent and is not turned into empty text, so a body without
             // a parent can be told from one with a parent name.
             EXPECT_FALSE(o.parent);
             EXPECT_EQ(o.semiMajorAxis, 0.0);
             EXPECT_EQ(o.eccentricity, 0.0);
             EXPECT_EQ(o.argumentOfPeriapsis, 0.0);
             EXPECT_EQ(o.direction, 1);
             EXPECT_EQ(o.multiplierSOI, 1.0);
             EXPECT_TRUE(o.smaDifficultyScale.empty() && o.soiDifficultyScale.empty());
         }},
        {", \"ACHIEVEMENT_DATA\": {\"Crash\": false}, \"LANDMARKS\": [{\"name\": \"Gale Crater\"}]",
         {false, false, false, false, false},
         [](const PlanetData& d) {
             // Turning one log off must leave the others at their default of true; the block
             // doesn't have to list them.
             EXPECT_FALSE(d.logs.Crash);
             EXPECT_TRUE(d.logs.Landed && d.logs.Takeoff && d.logs.Atmosphere && d.logs.Orbit);
             const LandmarkData& landmark = d.landmarks.at(0);
             EXPECT_EQ(landmark.name, "Gale Crater");
             EXPECT_TRUE(landmark.angle == 0.0f && landmark.startAngle == 0.0f && landmark.endAngle == 0.0f);
         }},
        // The flags are not members of the file, and a null module is no module.
        {", \"hasTerrain\": true, \"hasOrbit\": true, \"ORBIT_DATA\": null",
         {false, false, false, false, false},
         [](const PlanetData& d) { EXPECT_FALSE(d.terrain || d.orbit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const PlanetData data = Read(c.members);
        const Flags flags = FlagsOf(data);
        EXPECT_EQ(flags.atmospherePhysics, c.flags.atmospherePhysics);
        EXPECT_EQ(flags.atmosphereVisuals, c.flags.atmosphereVisuals);
        EXPECT_EQ(flags.terrain, c.flags.terrain);
        EXPECT_EQ(flags.postProcessing, c.flags.postProcessing);
        EXPECT_EQ(flags.orbit, c.flags.orbit);
        // Runs after the flag comparisons. Those don't end the test, so a wrong flag is reported
        // together with any wrong defaults of the same row.
        c.check(data);
    }
}

// Fills every module, but leaves some members out so that defaults get written as well. Hard
// stands before Normal on purpose for the check on level order. The json delimiter is needed
// because the formulas contain a closing bracket followed by a quote.
constexpr const char* kFullPlanet = R"json({
  "version": "1.5",
  "BASE_DATA": {
    "radius": 300000.0,
    "radiusDifficultyScale": {"Hard": 1.0, "Normal": 0.5},
    "gravity": 9.8,
    "timewarpHeight": 25000.0,
    "mapColor": {"r": 0.2, "g": 0.4, "b": 0.8, "a": 1.0},
    "significant": false
  },
  "ATMOSPHERE_PHYSICS_DATA": {
    "height": 30000.0, "density": 0.005, "curve": 10.0, "curveScale": {"Realistic": 2.0}
  },
  "ATMOSPHERE_VISUALS_DATA": {
    "GRADIENT": {"positionZ": 30, "height": 35000.0, "texture": "Atmo_Earth"},
    "FOG": {"keys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "distance": 100}]}
  },
  "TERRAIN_DATA": {
    "TERRAIN_TEXTURE_DATA": {"planetTexture": "Earth", "surfaceTextureSize_A": {"x": 30, "y": 20}},
    "terrainFormulaDifficulties": {
      "Normal": ["OUTPUT = AddHeightMap(Hills, 10000, 300)", "ClampMinMax(0, 400)"]
    },
    "textureFormula": ["OUTPUT = Add(1)"],
    "verticeSize": 2.5,
    "flatZones": [{"height": 50, "angle": 1.5707963267948966, "width": 1000, "transition": 500}],
    "rocks": {"rockType": "Pebble", "rockDensity": 0.1}
  },
  "POST_PROCESSING": {"keys": [{"height": 0}, {"height": 30000, "shadowIntensity": 1.0}]},
  "ORBIT_DATA": {
    "parent": "Sun", "semiMajorAxis": 7.5e9, "direction": -1, "soiDifficultyScale": {"Hard": 1.5}
  },
  "ACHIEVEMENT_DATA": {"Landed": true, "Takeoff": true, "Atmosphere": false, "Orbit": true, "Crash": true},
  "LANDMARKS": [{"name": "Ocean of Storms", "angle": 10.0, "startAngle": 350.0, "endAngle": 20.0}]
})json";

TEST(PlanetData, WrittenFileReadsBackTheSame) {
    const PlanetData data = PlanetDataLoader::ReadPlanetJson(kFullPlanet);
    EXPECT_EQ(data.basics.radius, 300000.0);
    EXPECT_EQ(*data.basics.radiusDifficultyScale.Find(DifficultyLevel::Hard), 1.0);
    EXPECT_EQ(data.basics.mapColor, engine::Color(0.2f, 0.4f, 0.8f, 1.0f));
    EXPECT_EQ(data.terrain->TERRAIN_TEXTURE_DATA->surfaceTextureSize_A.x, 30.0f);
    EXPECT_EQ(data.orbit->direction, -1);
    // The landmark runs across the zero angle, from 350 to 20. The start is kept as written and
    // not turned into -10.
    EXPECT_EQ(data.landmarks.at(0).startAngle, 350.0f);

    const std::string text = PlanetDataLoader::ToPlanetFile(data);
    EXPECT_EQ(text.rfind("{\n  \"version\": \"1.5\",\n", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.find("hasTerrain"), std::string::npos) << "flags are not written";
    // The source lists Hard first, so this text shows that the writer keeps the file's order and
    // doesn't sort by level number, which would put Normal first.
    EXPECT_NE(text.find("\"radiusDifficultyScale\": {\n      \"Hard\": 1.0,\n      \"Normal\": 0.5\n    }"),
              std::string::npos)
        << "levels are written by name, in their order";
    // The file never gave this member, so it holds NaN. JSON has no number for that, so it is
    // written as text, and the next read has to accept the text in place of a number.
    EXPECT_NE(text.find("\"velocityArrowsHeight\": \"NaN\""), std::string::npos);
    const PlanetData again = PlanetDataLoader::ReadPlanetJson(text);
    // Comparing the two texts covers every written member at once, and also works for the NaN,
    // which would make a comparison of the values fail.
    EXPECT_EQ(PlanetDataLoader::ToPlanetFile(again), text);
    // The flags are not in the text, so they must have been set again from the modules that were
    // read.
    EXPECT_TRUE(again.hasTerrain && again.hasOrbit && again.hasPostProcessing && again.hasAtmosphereVisuals &&
                again.hasAtmospherePhysics);
}

// Only absent modules are left out: a module whose flag is off (a converted planet's thin air) is still
// written, and reads back as present, as every module of a file does.
TEST(PlanetData, EveryPresentModuleIsWrittenWhateverItsFlag) {
    PlanetData data = Read(", \"ATMOSPHERE_PHYSICS_DATA\": {\"height\": 1}");
    data.hasAtmospherePhysics = false;
    const std::string text = PlanetDataLoader::ToPlanetFile(data);
    EXPECT_NE(text.find("\"ATMOSPHERE_PHYSICS_DATA\""), std::string::npos) << text;
    const PlanetData again = PlanetDataLoader::ReadPlanetJson(text);
    ASSERT_TRUE(again.atmospherePhysics);
    EXPECT_EQ(again.atmospherePhysics->height, 1.0);
    EXPECT_TRUE(again.hasAtmospherePhysics);
    // The counterpart: with the optional itself empty, the name must vanish from the text.
    // Presence decides, not the flag.
    data.atmospherePhysics.reset();
    EXPECT_EQ(PlanetDataLoader::ToPlanetFile(data).find("ATMOSPHERE_PHYSICS_DATA"), std::string::npos);
}

TEST(PlanetData, VersionIsTextOrABareNumber) {
    struct Case {
        std::string text;
        std::optional<std::string> version;
    };
    // The number 1.5 and the text "1.5" end up as the same text, so later code has one form to
    // compare. Other text is taken as it stands, and a missing version stays absent instead of
    // getting a default.
    const Case cases[] = {
        {R"({"version": 1.5, "BASE_DATA": {}})", "1.5"},
        {R"({"version": "1.5", "BASE_DATA": {}})", "1.5"},
        {R"({"version": "2.0-beta", "BASE_DATA": {}})", "2.0-beta"},
        {R"({"BASE_DATA": {}})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanetDataLoader::ReadPlanetJson(c.text).version, c.version) << c.text;
    // Anything but text or a number is refused, here a boolean.
    EXPECT_THROW(PlanetDataLoader::ReadPlanetJson(R"({"version": true})"), JsonError);
}

TEST(PlanetData, LevelDictionariesAreKeyedByLevelName) {
    const PlanetData data =
        Read(", \"ORBIT_DATA\": {\"smaDifficultyScale\": {\"Realistic\": 10, \"Hard\": 3}}");
    const auto& scales = data.orbit->smaDifficultyScale;
    ASSERT_EQ(scales.size(), 2u);
    // Realistic has the higher level number but was written first, so the dictionary is not sorted
    // by level.
    EXPECT_EQ(scales.begin()->first, DifficultyLevel::Realistic) << "file order is kept";
    EXPECT_EQ(*scales.Find(DifficultyLevel::Hard), 3.0);
    // Looking up a level that isn't stored gives an empty result and adds no entry, so callers
    // must test it before dereferencing.
    EXPECT_FALSE(scales.Find(DifficultyLevel::Normal));

    try {
        Read(", \"BASE_DATA\": {\"gravityDifficultyScale\": {\"Easy\": 1}}");
        // Without this line the test would pass if the unknown name were quietly skipped, because
        // the check in the handler would never run.
        ADD_FAILURE() << "an unknown level name was read";
    } catch (const JsonError& e) {
        // The path leads to the dictionary that holds the bad key and doesn't include the key. It
        // also shows that the second BASE_DATA in the text was read.
        EXPECT_EQ(e.where(), "BASE_DATA.gravityDifficultyScale");
    }
}

TEST(PostProcessingModule, KeyAtHeight) {
    PostProcessingModule module;
    PostProcessingModule::Key low;
    low.height = 0.0f;
    low.contrast = 1.0f;
    PostProcessingModule::Key high;
    high.height = 1000.0f;
    high.contrast = 2.0f;
    high.red = 0.0f;
    // A copy of high, so it also has red 0. The two differ in contrast, which tells which of them
    // answers at 1000.
    PostProcessingModule::Key twin = high;  // same height: the blend takes no time
    twin.contrast = 5.0f;
    module.keys = {low, high, twin};

    struct Case {
        float height;
        float contrast, red;
    };
    // Between two keys the values are blended in a straight line: 250 is a quarter of the way from
    // 0 to 1000, so contrast is 1 + 0.25 × (2 - 1) = 1.25 and red is 1 - 0.25 = 0.75. Below the
    // first key there is no extrapolation and its values hold. Blending between the twin keys
    // would divide by a gap of 0, so from 1000 on the last key is returned as it is.
    const Case cases[] = {
        {-50.0f, 1.0f, 1.0f},  {0.0f, 1.0f, 1.0f},    {250.0f, 1.25f, 0.75f},
        {500.0f, 1.5f, 0.5f},  {1000.0f, 5.0f, 0.0f},  // at or past the last key's height: the last key
        {9000.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const PostProcessingModule::Key key = module.GetKeyAtHeight(c.height);
        EXPECT_FLOAT_EQ(key.contrast, c.contrast) << "height " << c.height;
        EXPECT_FLOAT_EQ(key.red, c.red) << "height " << c.height;
    }
    // The height is blended like the other values, so the returned key carries the height that was
    // asked for.
    EXPECT_FLOAT_EQ(module.GetKeyAtHeight(500.0f).height, 500.0f);

    const PostProcessingModule::Key none = PostProcessingModule().GetKeyAtHeight(100.0f);
    EXPECT_EQ(none.shadowIntensity, 1.75f) << "no keys: the default key, not a crash";
}

TEST(ColorGradient, FogColourByDistance) {
    // Blue is half transparent, so the blended rows check alpha as well as the colour channels.
    const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 0.5f), green(0, 1, 0, 1);
    ColorGradient fog;
    // Blue and green share a distance, which makes a hard edge: blue is approached up to 200, and
    // green takes over exactly there.
    fog.keys = {{red, 100.0f}, {blue, 200.0f}, {green, 200.0f}};
    struct Case {
        float distance;
        engine::Color expected;
    };
    // At 175 the blend is three quarters of the way from red to blue: red 1 - 0.75 = 0.25, blue
    // 0.75, and alpha 1 - 0.75 × 0.5 = 0.625. The chosen fractions are exact in binary, so
    // rounding doesn't blur the expected colours.
    const Case cases[] = {
        {0.0f, red},
        {100.0f, red},
        {150.0f, engine::Color(0.5f, 0.0f, 0.5f, 0.75f)},
        {175.0f, engine::Color(0.25f, 0, 0.75f, 0.625f)},
        {200.0f, green},
        {1e9f, green},
    };
    for (const Case& c : cases) EXPECT_EQ(fog.GetColor(c.distance), c.expected) << "distance " << c.distance;

    // A gradient without keys gives the clear colour, so it draws no fog and doesn't touch a first
    // key that isn't there.
    EXPECT_EQ(ColorGradient().GetColor(10.0f), engine::Color::Clear());
    ColorGradient single;
    // One key leaves nothing to blend with, so its colour holds before, at and after its distance.
    single.keys = {{blue, 50.0f}};
    for (float d : {0.0f, 50.0f, 5000.0f}) EXPECT_EQ(single.GetColor(d), blue) << "distance " << d;
}

TEST(LandmarkData, WidthAndCentreAcrossTheZeroAngle) {
    struct Case {
        float start, end, width, center;
    };
    // The width is the signed turn from start to end, taken the shorter way round: 10 - 350 = -340
    // becomes 20, and 350 - 10 = 340 becomes -20. The centre is the start plus half the width: 350
    // + 10 = 360, 10 - 10 = 0 and 300 - 50 = 250. It is not brought back below 360, so code that
    // compares centres has to treat 0 and 360 as the same direction.
    const Case cases[] = {
        {350.0f, 10.0f, 20.0f, 360.0f},  // across zero; the centre is left at 360
        {10.0f, 350.0f, -20.0f, 0.0f},   // the other way round the width turns negative
        {20.0f, 60.0f, 40.0f, 40.0f},
        {300.0f, 200.0f, -100.0f, 250.0f},
    };
    for (const Case& c : cases) {
        // The landmark's own angle keeps its default of 0, so both results have to come from the
        // start and end angles.
        LandmarkData data;
        data.startAngle = c.start;
        data.endAngle = c.end;
        EXPECT_FLOAT_EQ(data.AngularWidth(), c.width) << c.start << " to " << c.end;
        EXPECT_FLOAT_EQ(data.Center(), c.center) << c.start << " to " << c.end;
    }
}

}  // namespace
}  // namespace Tavo
