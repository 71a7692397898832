/*
 * Checks how planet text becomes PlanetData, in the current JSON format and in the older one made
 * of marked sections. Load runs the loader and gathers the data, both result flags and the log,
 * which the tests compare. A version marker in the text decides the format; without it the loader
 * tries the older conversion. That conversion renames members, fills in defaults and rewrites
 * height map repeat counts as widths in metres. Converted planets are also written out and loaded
 * again, to show that the current format holds what they carried.
 */
#include "src/world_base/PlanetDataLoader.h"

#include "src/world/terrain/FormulaCompiler.h"
#include "src/world/terrain/FormulaProgram.h"

#include "src/foundation/logging/StringLog.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Lines = std::vector<std::string>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A macro, so that it joins neighbouring string literals at compile time. It must stay a literal
// of its own: a hex escape takes as many hex digits as follow, so the B of BASE_DATA written
// directly after \x8F would become part of the escape.
#define MARK "\xE2\x97\x8F"  // "●", the section mark of the older format

// Each section is a name between two marks followed by its JSON. The terrain part uses the json
// delimiter because its formulas contain a closing bracket followed by a quote, which would end a
// plain raw string. The member terrainFromula is spelled as the converter reads it, so changing it
// here would lose the terrain lines.
const std::string kLegacyPlanet = MARK
    "BASE_DATA" MARK
    R"({"radius": 100000, "gravity": 5, "timewarpHeight": 20000, "mapColor": {"r": 1, "g": 0.5, "b": 0.25}})"
    "\n" MARK "ATMOSPHERE_DATA" MARK
    R"({"PHYSICS": {"height": 20000, "density": 0.01, "curve": 8},
        "GRADIENT": {"positionZ": 20, "gradientHeight": 25000, "gradientTexture": "Atmo"},
        "CLOUDS": {"cloudTexture": "Clouds", "startHeight": 3000, "height": 2000, "repeatX": 16, "alpha": 0.6,
                   "cloudVelocity": 2},
        "FOG": {"keys": [{"r": 1, "g": 0.9, "b": 0.8, "a": 0.5, "distance": 500}]}})"
    "\n" MARK "POST_PROCESSING" MARK R"({"keys": [{"height": 0}, {"height": 5000, "shadowIntensity": 1.2}]})"
    "\n" MARK "TERRAIN_DATA" MARK
    R"json({"TERRAIN_TEXTURE_DATA": {
          "planetTexture": "Moon", "surfaceTextureA": "Dust", "surfaceTextureB": "Rock",
          "terrainTexture": "Crater", "planetTextureCutout": 0.9, "shadowHeight": 40,
          "surfaceTextureSizeA": {"x": 30, "y": 20}, "terrainTextureSize": {"x": 5, "y": 6}},
        "terrainFromula": ["OUTPUT = AddHeightMap(Hills, 4, 300)", "ClampMinMax(0, 400)"],
        "textureFormula": ["OUTPUT = AddHeightMap(Noise, 2, 1)"],
        "DETAIL_LEVELS": [{"verticeSize": 8}, {"verticeSize": 2}]})json"
    "\n" MARK "ORBIT_DATA" MARK
    R"({"parent": "Sun", "orbitHeight": 5e9, "eccentricity": 0.1, "argumentOfPeriapsis": 30,
        "multiplierSOI": 2, "orbitLineResolution": 100})";

struct Loaded {
    std::optional<PlanetData> data;
    bool converted = false;
    bool success = false;
    std::string log;
};

// The default name shows up in the error lines the tests expect, so the two have to change
// together.
Loaded Load(const std::string& text, const std::string& name = "Vulcan") {
    Loaded result;
    StringLog log;
    result.converted = true;  // must be cleared on every path that doesn't convert
    // Preset to the opposite of a failure, so a failing path that forgot to clear it would be
    // noticed.
    result.success = true;
    result.data = PlanetDataLoader::LoadPlanetData(name, text, log, result.converted, result.success);
    result.log = log.Text();
    return result;
}

TEST(PlanetDataLoader, FormatIsDecidedByTheVersionMarker) {
    struct Case {
        const char* what;
        std::string text;
        bool converted, success;
        std::string log;
    };
    // Starts inside the object: the last brace closes the one that the rows open in front of the
    // version.
    const std::string body = R"("BASE_DATA": {"radius": 5}})";
    // The marker is found as text, before any parsing. The accepted rows have the colon straight
    // after the name and a comma after the value, so valid JSON with a space before the colon or
    // with the version at the end is not recognised. The error tells the two failures apart: with
    // the marker it names the JSON format alone, without it also the legacy conversion.
    const Case cases[] = {
        {"number with space", "{\"version\": 1.5, " + body, false, true, ""},
        {"text with space", "{\"version\": \"1.5\", " + body, false, true, ""},
        {"number without space", "{\"version\":1.5, " + body, false, true, ""},
        {"text without space", "{\"version\":\"1.5\", " + body, false, true, ""},
        {"indented, as we write them", "{\n  \"version\": \"1.5\",\n  " + body, false, true, ""},
        {"version as the last member", R"({"BASE_DATA": {"radius": 5}, "version": "1.5"})", false, false,
         "ERROR: json format or legacy conversion Vulcan\n"},
        {"space before the colon", "{\"version\" : \"1.5\", " + body, false, false,
         "ERROR: json format or legacy conversion Vulcan\n"},
        {"another version", "{\"version\": \"1.6\", " + body, false, false,
         "ERROR: json format or legacy conversion Vulcan\n"},
        {"marker but a wrong type", R"({"version": "1.5", "BASE_DATA": {"radius": "big"}})", false, false,
         "ERROR: json format: Vulcan\n"},
        {"marker but cut off", R"({"version": "1.5", "BASE_DATA": {)", false, false,
         "ERROR: json format: Vulcan\n"},
        {"older sectioned format", kLegacyPlanet, true, true, ""},
        {"neither", "just some text", false, false, "ERROR: json format or legacy conversion Vulcan\n"},
        {"empty", "", false, false, "ERROR: json format or legacy conversion Vulcan\n"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load(c.text);
        EXPECT_EQ(loaded.converted, c.converted) << c.what;
        EXPECT_EQ(loaded.success, c.success) << c.what;
        EXPECT_EQ(loaded.data.has_value(), c.success) << c.what;
        EXPECT_EQ(loaded.log, c.log) << c.what;
        // The expected answer is worked out from the other columns. Recognising the format doesn't
        // mean the file loads: the cut-off text has its marker and counts as a planet file, yet
        // its load fails with the plain format error.
        EXPECT_EQ(PlanetDataLoader::IsJsonPlanetFile(c.text),
                  !c.converted && c.log.find("legacy") == std::string::npos)
            << c.what;
    }
    EXPECT_EQ(Load("{\"version\": 1.5, " + body).data->basics.radius, 5.0);
}

TEST(PlanetDataLoader, EveryWrittenFileIsRecognised) {
    // A converted planet has no version of its own; the written file still carries the marker.
    const Loaded converted = Load(kLegacyPlanet);
    // An ASSERT, because the lines below dereference the data, which is empty after a failed load.
    ASSERT_TRUE(converted.data);
    EXPECT_FALSE(converted.data->version);
    const std::string text = PlanetDataLoader::ToPlanetFile(*converted.data);
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // text begins with the marker.
    EXPECT_EQ(text.rfind("{\n  \"version\": \"1.5\",", 0), 0u);
    const Loaded again = Load(text);
    EXPECT_TRUE(again.success);
    EXPECT_FALSE(again.converted);
    // Writing what was read back must give the same text again, which covers members that have no
    // check of their own.
    EXPECT_EQ(PlanetDataLoader::ToPlanetFile(*again.data), text);
}

TEST(LegacyPlanetData, SectionsConvertToThePlanetFile) {
    const Loaded loaded = Load(kLegacyPlanet);
    ASSERT_TRUE(loaded.data) << loaded.log;
    const PlanetData& data = *loaded.data;
    EXPECT_FALSE(data.version);

    EXPECT_EQ(data.basics.radius, 100000.0);
    EXPECT_EQ(data.basics.gravity, 5.0);
    EXPECT_EQ(data.basics.timewarpHeight, 20000.0);
    // The section gives no alpha, so the colour must come out opaque.
    EXPECT_EQ(data.basics.mapColor, engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(data.basics.significant);

    ASSERT_TRUE(data.hasAtmospherePhysics && data.hasAtmosphereVisuals);
    EXPECT_EQ(data.atmospherePhysics->height, 20000.0);
    EXPECT_EQ(data.atmospherePhysics->density, 0.01);
    EXPECT_EQ(data.atmospherePhysics->curve, 8.0);
    // The older section has no such member. The converted module has to carry the neutral factor
    // 1, since 0 would cancel whatever is multiplied by it.
    EXPECT_EQ(data.atmospherePhysics->parachuteMultiplier, 1.0);
    // Some members change name on the way, such as gradientHeight to height and cloudVelocity to
    // velocity. The cloud width is computed: the circle at 100000 + 3000 m is about 647168 m
    // round, and divided by 16 repeats and by 256 it gives about 158.
    const Atmosphere_Visuals& visuals = *data.atmosphereVisuals;
    EXPECT_EQ(visuals.GRADIENT->height, 25000.0);
    EXPECT_EQ(visuals.GRADIENT->texture, "Atmo");
    EXPECT_EQ(visuals.GRADIENT->positionZ, 20);
    EXPECT_EQ(visuals.CLOUDS->texture, "Clouds");
    EXPECT_EQ(visuals.CLOUDS->startHeight, 3000.0f);
    EXPECT_EQ(visuals.CLOUDS->height, 2000.0f);
    EXPECT_EQ(visuals.CLOUDS->alpha, 0.6f);
    EXPECT_EQ(visuals.CLOUDS->velocity, 2.0f);
    // Repeats round the cloud layer become metres per repeat, over 256.
    EXPECT_FLOAT_EQ(visuals.CLOUDS->width, static_cast<float>((100000.0 + 3000.0) * kTwoPi) / 16.0f / 256.0f);
    ASSERT_EQ(visuals.FOG->keys.size(), 1u);
    EXPECT_EQ(visuals.FOG->keys[0].color, engine::Color(1.0f, 0.9f, 0.8f, 0.5f));
    EXPECT_EQ(visuals.FOG->keys[0].distance, 500.0f);

    ASSERT_TRUE(data.hasPostProcessing);
    ASSERT_EQ(data.postProcessing->keys.size(), 2u);
    // The first key leaves the value out. A key read from the current format would get 1.75, so
    // the converter has to apply its own default to keep the look of an older planet.
    EXPECT_EQ(data.postProcessing->keys[0].shadowIntensity, 1.65f) << "the older default";
    EXPECT_EQ(data.postProcessing->keys[1].shadowIntensity, 1.2f);
    EXPECT_EQ(data.postProcessing->keys[1].height, 5000.0f);
    EXPECT_EQ(data.postProcessing->keys[1].starIntensity, 1.0f);

    ASSERT_TRUE(data.hasTerrain);
    const TerrainModule& terrain = *data.terrain;
    EXPECT_FALSE(terrain.terrainFormula) << "the lines move to Normal's entry";
    ASSERT_EQ(terrain.terrainFormulaDifficulties.size(), 1u);
    // The count 4 becomes the width of one repeat on a radius of 100000: 2π × 100000 / 4 =
    // 157079.63. The rest of the line stays as it was, apart from the space in front of the
    // number, which is lost.
    EXPECT_EQ(*terrain.terrainFormulaDifficulties.Find(DifficultyLevel::Normal),
              (Lines{"OUTPUT = AddHeightMap(Hills,157079.63267948964, 300)", "ClampMinMax(0, 400)"}));
    // Texture lines get the same rewriting, here 2π × 100000 / 2, but stay in the plain formula
    // and don't move to a level's entry.
    EXPECT_EQ(*terrain.textureFormula, Lines{"OUTPUT = AddHeightMap(Noise,314159.2653589793, 1)"});
    EXPECT_EQ(terrain.verticeSize, 2.0f) << "the last detail level";
    EXPECT_TRUE(terrain.collider);
    EXPECT_TRUE(terrain.flatZones.empty());
    EXPECT_FALSE(terrain.rocks);
    const TerrainTexture& textures = *terrain.TERRAIN_TEXTURE_DATA;
    EXPECT_EQ(textures.planetTexture, "Moon");
    EXPECT_EQ(textures.surfaceTexture_A, "Dust");
    EXPECT_EQ(textures.surfaceTexture_B, "Rock");
    EXPECT_EQ(textures.terrainTexture_C, "Crater");
    EXPECT_EQ(textures.planetTextureCutout, 0.9f);
    EXPECT_EQ(textures.surfaceTextureSize_A.x, 30.0f);
    // Only size A and the terrain size are given, so size B gets -1, the same value the current
    // format uses for a missing size.
    EXPECT_EQ(textures.surfaceTextureSize_B.x, -1.0f);
    EXPECT_EQ(textures.terrainTextureSize_C.y, 6.0f);
    EXPECT_EQ(textures.shadowHeight, 40.0f);
    EXPECT_EQ(textures.minFade, -1.0f);

    ASSERT_TRUE(data.hasOrbit);
    EXPECT_EQ(data.orbit->parent, "Sun");
    // The older orbitHeight is taken over unchanged as the semi-major axis; the planet's radius is
    // not added.
    EXPECT_EQ(data.orbit->semiMajorAxis, 5e9);
    EXPECT_EQ(data.orbit->eccentricity, 0.1);
    EXPECT_EQ(data.orbit->argumentOfPeriapsis, 30.0);
    EXPECT_EQ(data.orbit->multiplierSOI, 2.0);
    // The older section stores no direction, so the default of 1 applies.
    EXPECT_EQ(data.orbit->direction, 1);

    // The older text has no section for logs or landmarks: the logs are on by default and the
    // landmark list is empty.
    EXPECT_TRUE(data.logs.Landed && data.logs.Crash);
    EXPECT_TRUE(data.landmarks.empty());
}

TEST(LegacyPlanetData, SectionsPresentAndAbsent) {
    struct Case {
        const char* what;
        std::string text;
        bool success;
        bool physics, visuals, fog;
    };
    const std::string base = MARK "BASE_DATA" MARK R"({"radius": 1000})";
    // Air needs a height above 1 to count as physics: 0 and 1 leave the flag off and 2 sets it,
    // and a section without PHYSICS is treated as thin as well. Fog depends on the keys member
    // being there, not on its content, so an empty list gives fog and an empty object gives none.
    // One bad section fails the whole planet, even when the base data is fine.
    const Case cases[] = {
        {"base only", base, true, false, false, false},
        {"thin air is drawn without physics",
         base + MARK "ATMOSPHERE_DATA" MARK R"({"PHYSICS": {"height": 0}})", true, false, true, false},
        {"1 m of air is still thin", base + MARK "ATMOSPHERE_DATA" MARK R"({"PHYSICS": {"height": 1}})", true,
         false, true, false},
        {"fog without keys", base + MARK "ATMOSPHERE_DATA" MARK R"({"PHYSICS": {"height": 2}, "FOG": {}})",
         true, true, true, false},
        {"fog with keys", base + MARK "ATMOSPHERE_DATA" MARK R"({"FOG": {"keys": []}})", true, false, true,
         true},
        {"no section name: the first part is the base data", R"({"radius": 300})" MARK "ORBIT_DATA" MARK "{}",
         true, false, false, false},
        {"no section name and no base data", R"({"parent": "Sun"})" MARK "ORBIT_DATA" MARK "{}", false, false,
         false, false},
        {"a section name with nothing after it", base + MARK "ORBIT_DATA", false, false, false, false},
        {"a section that is not an object", base + MARK "ORBIT_DATA" MARK "[1, 2]", false, false, false,
         false},
        {"terrain without detail levels", base + MARK "TERRAIN_DATA" MARK R"({"terrainFromula": []})", false,
         false, false, false},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load(c.text);
        // Stops the test on a mismatch, because the checks below need data that a failed load
        // doesn't have.
        ASSERT_EQ(loaded.success, c.success) << c.what << ": " << loaded.log;
        if (!c.success) {
            EXPECT_EQ(loaded.log, "ERROR: json format or legacy conversion Vulcan\n") << c.what;
            // A failed load has no data to compare, so the row ends with its error line.
            continue;
        }
        const PlanetData& data = *loaded.data;
        EXPECT_EQ(data.hasAtmospherePhysics, c.physics) << c.what;
        EXPECT_EQ(data.hasAtmosphereVisuals, c.visuals) << c.what;
        EXPECT_EQ(data.atmospherePhysics.has_value(), c.visuals)
            << c.what << ": the module comes with the section";
        // c.visuals is tested first, so the visuals are not dereferenced in rows without the
        // section.
        EXPECT_EQ(c.visuals && data.atmosphereVisuals->FOG.has_value(), c.fog) << c.what;
    }
    // Confirms that the unnamed first part was really read and not just tolerated: the radius
    // comes from it although a named section follows.
    EXPECT_EQ(Load(R"({"radius": 300})" MARK "ORBIT_DATA" MARK R"({"parent": "Sun"})").data->basics.radius,
              300.0);
}

// A converted planet keeps every section it had when it is written out as a planet file.
TEST(LegacyPlanetData, AConvertedPlanetIsWrittenWithEveryModule) {
    // The second planet has physics with its flag off. A writer that went by the flag would drop
    // the module here.
    const std::string thinAir = MARK "BASE_DATA" MARK R"({"radius": 1000})" MARK "ATMOSPHERE_DATA" MARK
                                     R"({"PHYSICS": {"height": 0}, "GRADIENT": {"gradientTexture": "Haze"}})";
    for (const std::string& text : {kLegacyPlanet, thinAir}) {
        const Loaded loaded = Load(text);
        ASSERT_TRUE(loaded.success) << loaded.log;
        const std::string written = PlanetDataLoader::ToPlanetFile(*loaded.data);
        for (const char* module : {"\"ATMOSPHERE_PHYSICS_DATA\"", "\"ATMOSPHERE_VISUALS_DATA\""})
            EXPECT_NE(written.find(module), std::string::npos) << module << " in " << written;
        const Loaded again = Load(written);
        ASSERT_TRUE(again.success) << again.log;
        EXPECT_FALSE(again.converted);
        EXPECT_EQ(again.data->atmospherePhysics->height, loaded.data->atmospherePhysics->height);
    }
    // Checked for the full planet alone, since the thin one has no terrain, post-processing or
    // orbit to write.
    const std::string written = PlanetDataLoader::ToPlanetFile(*Load(kLegacyPlanet).data);
    for (const char* module : {"\"TERRAIN_DATA\"", "\"POST_PROCESSING\"", "\"ORBIT_DATA\""})
        EXPECT_NE(written.find(module), std::string::npos) << module;
}

TEST(LegacyPlanetData, RepeatCountsBecomeWidths) {
    PlanetData_Old old;
    // The radius is the one input the conversion needs from the planet: the circumference is 2π ×
    // 100000 = 628318.53, and a width is that divided by the count.
    old.basics.radius = 100000.0;
    struct Case {
        const char* what;
        std::string line;
        std::string expected;
    };
    // A count of 2.5 gives 628318.53 / 2.5 = 251327.41. A count of 0 would divide by zero and is
    // replaced by 0.01. In the row without spaces the height 300 is taken for the count, giving
    // 628318.53 / 300 = 2094.395, and the real count of 4 stays. Lines that don't match come back
    // unchanged.
    const Case cases[] = {
        {"count 4", "OUTPUT = AddHeightMap(Hills, 4, 300)",
         "OUTPUT = AddHeightMap(Hills,157079.63267948964, 300)"},
        {"decimal count", "AddHeightMap(Hills,  2.5, 300, Curve)",
         "AddHeightMap(Hills,251327.41228718343, 300, Curve)"},
        {"count 0 counts as 0.01", "AddHeightMap(Hills, 0, 1)", "AddHeightMap(Hills,62831854.47619724, 1)"},
        {"a space before the comma: no match", "AddHeightMap(Hills , 4, 1)", "AddHeightMap(Hills , 4, 1)"},
        {"without spaces the number after the run's last comma is taken", "AddHeightMap(Hills,4,300)",
         "AddHeightMap(Hills,4,2094.3951023931954)"},
        {"no count", "AddHeightMap(Hills, , 1)", "AddHeightMap(Hills, , 1)"},
        {"only dots", "AddHeightMap(Hills, ., 1)", "AddHeightMap(Hills, ., 1)"},
        {"other calls", "ClampMinMax(0, 400)", "ClampMinMax(0, 400)"},
        {"", "", ""},
    };
    Lines lines;
    Lines expected;
    for (const Case& c : cases) {
        lines.push_back(c.line);
        expected.push_back(c.expected);
    }
    const Lines converted = PlanetDataLoader::ConvertLegacyTerrainFormula(old, lines);
    // Lines map one to one, the empty one included. The size must match before the loop below
    // indexes both lists.
    ASSERT_EQ(converted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(converted[i], expected[i]) << cases[i].what;
}

// Widths pass from the converter to the compiler as text, so they must be written with enough
// digits for the compiler to get back the very same double.
TEST(LegacyPlanetData, ConvertedWidthsCompileToTheExactWidth) {
    PlanetData_Old old;
    old.basics.radius = 100000.0;
    const Lines lines = PlanetDataLoader::ConvertLegacyTerrainFormula(
        old, {"OUTPUT = AddHeightMap(Hills, 4, 300)", "AddHeightMap(Hills, 0, 1)"});
    StringLog log;
    const FormulaProgram program = FormulaCompiler::Compile(lines, log, nullptr);
    ASSERT_EQ(program.Commands().size(), 2u);
    EXPECT_EQ(program.Commands()[0].a, kTwoPi * 100000.0 / 4.0);
    EXPECT_EQ(program.Commands()[1].a, 100000.0 * kTwoPi / static_cast<double>(0.01f));
    EXPECT_EQ(program.Commands()[0].b, 300.0);
}

}  // namespace
}  // namespace Tavo
