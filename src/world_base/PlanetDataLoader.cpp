/*
 * Turns the text of a planet file into a PlanetData, whether it is marked JSON or the older form
 * of named sections split by a mark. LoadPlanetData picks the path by the version marker: marked
 * text is read directly, other text goes through ParseLegacy and then ConvertLegacy. The legacy
 * path first fills a PlanetData_Old and then maps it module by module, rewriting height map calls
 * in the terrain formulas on the way. Helpers throw on bad input, and LoadPlanetData turns those
 * exceptions into log messages and an empty result. ToPlanetFile goes the other way and marks what
 * it writes.
 */
#include "src/world_base/PlanetDataLoader.h"

#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/foundation/util/NumberText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Tavo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::string_view kSectionMark = "\xE2\x97\x8F";  // "●"

// Cuts the text at each mark, so n marks give n + 1 parts, some perhaps empty: "●BASE_DATA●{...}"
// gives "", "BASE_DATA" and "{...}". The parts are views into the text, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t mark = text.find(kSectionMark); mark != std::string_view::npos;
         mark = text.find(kSectionMark, start)) {
        parts.push_back(text.substr(start, mark - start));
        start = mark + kSectionMark.size();
    }
    // The rest after the last mark; without a mark this is the whole text, so the result has at
    // least one part.
    parts.push_back(text.substr(start));
    return parts;
}

// The part after the first part that is exactly the name; without one, the first part (only the base data
// is ever read without checking for its name).
std::string_view SectionContent(const std::vector<std::string_view>& parts, std::string_view name) {
    const auto found = std::find(parts.begin(), parts.end(), name);
    // With parts "", "BASE_DATA", "{...}" the name is at 1 and its content at 2. A name in the
    // last place gives an index equal to the size, which the next line refuses.
    const std::size_t index = found == parts.end() ? 0 : static_cast<std::size_t>(found - parts.begin()) + 1;
    if (index >= parts.size()) throw std::runtime_error("section " + std::string(name) + " has no content");
    return parts[index];
}

// Asked before SectionContent for the optional sections, because that would hand back the first
// part for a name that is absent. The name must fill its part exactly; a space or line break
// beside it prevents the match.
bool HasSection(const std::vector<std::string_view>& parts, std::string_view name) {
    return std::find(parts.begin(), parts.end(), name) != parts.end();
}

template <class T>
void ReadSection(std::string_view content, std::string_view name, T& record) {
    // Parsed outside the try, so only an error met while reading members gets the section's name
    // added. The document is kept in a local because the codec reads from its root.
    const JsonDocument document = JsonDocument::Parse(content);
    try {
        JsonCodec<T>::Read(document.Root(), record);
    } catch (const JsonError& e) {
        throw e.InMember(name);
    }
}

// A modern file without its marker, or any other text, has none of these at its top.
void RequireBaseRecord(std::string_view content) {
    const JsonDocument document = JsonDocument::Parse(content);
    const JsonNode root = document.Root();
    // One of the four fields is enough. A root that is not an object falls through to the throw.
    if (root.IsObject())
        for (std::string_view field : {"radius", "gravity", "timewarpHeight", "mapColor"})
            if (root.Find(field)) return;
    throw JsonError("the first section is not the planet's base data");
}

// These characters end the run in FindRepeatCount, while only plain spaces are skipped there. A
// tab right after the bracket therefore leaves an empty run, and that call is passed over.
bool IsRegexSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Compares directly because std::isdigit is undefined for negative char values, which bytes of
// non-ASCII text can have.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The repeat count of the first AddHeightMap call that has one: after "AddHeightMap(", optional spaces and
// the longest run of non-space characters up to its last ",", then spaces, digits, dots and digits. An
// empty count still matches. Gives the position and length of the count text.
std::optional<std::pair<std::size_t, std::size_t>> FindRepeatCount(std::string_view line) {
    constexpr std::string_view kCall = "AddHeightMap(";
    // In "AddHeightMap(Perlin, 40, 12)" the run is "Perlin,", so the count text is " 40" with its
    // space, and the 12 is left alone. The search ends at the first match, so at most one count
    // per line is converted.
    for (std::size_t call = line.find(kCall); call != std::string_view::npos;
         call = line.find(kCall, call + 1)) {
        std::size_t i = call + kCall.size();
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t runEnd = i;
        while (runEnd < line.size() && !IsRegexSpace(line[runEnd])) ++runEnd;
        const std::size_t comma = line.substr(i, runEnd - i).rfind(',');
        if (comma == std::string_view::npos) continue;
        // The comma was found relative to the run, so i is added to get back to a position in the
        // line.
        const std::size_t start = i + comma + 1;
        std::size_t end = start;
        while (end < line.size() && line[end] == ' ') ++end;
        while (end < line.size() && IsDigit(line[end])) ++end;
        while (end < line.size() && line[end] == '.') ++end;
        while (end < line.size() && IsDigit(line[end])) ++end;
        // The length is 0 when no space, digit or dot follows the comma; ParseCount refuses that
        // text and the line stays as it was.
        return std::pair{start, end - start};
    }
    return std::nullopt;
}

// A count as the old files wrote it: leading spaces allowed; a value beyond the float range doesn't parse.
std::optional<float> ParseCount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars does not skip leading spaces itself, hence the trimming above. It may also
    // stop early, so the end pointer is checked: "4..5" stops before the second dot and is
    // refused.
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// A plain text search, done before any parsing. The comma is part of each marker, so the version
// must be followed by another member. Other spacing, such as a space before the colon, is not
// recognised and sends the text down the legacy path, where RequireBaseRecord refuses a modern
// layout.
bool PlanetDataLoader::IsJsonPlanetFile(std::string_view text) {
    for (std::string_view marker :
         {"\"version\": 1.5,", "\"version\": \"1.5\",", "\"version\":1.5,", "\"version\":\"1.5\","})
        if (text.find(marker) != std::string_view::npos) return true;
    return false;
}

PlanetData PlanetDataLoader::ReadPlanetJson(std::string_view text) {
    std::optional<PlanetData> data = JsonFiles::FromJson<PlanetData>(text);
    // The codec can give no value without throwing; this makes that a failure too, so callers
    // handle only exceptions.
    if (!data) throw JsonError("the text holds no planet");
    return std::move(*data);
}

std::string PlanetDataLoader::ToPlanetFile(const PlanetData& data) {
    // The version is set on a copy, so the caller's data stays unchanged. Converted data has no
    // version of its own and gets it here.
    PlanetData marked = data;
    marked.version = std::string(PlanetData::kVersion);
    return JsonFiles::ToJson(marked, true);
}

std::optional<PlanetData> PlanetDataLoader::LoadPlanetData(std::string_view name, std::string_view text,
                                                           MsgLogger& log, bool& converted, bool& success) {
    // Both outputs are reset first and set only after the work has succeeded, so any failure
    // leaves them false whatever the caller passed in.
    converted = false;
    success = false;
    if (IsJsonPlanetFile(text)) {
        // Text with the marker is never retried as legacy: a failure here ends the load.
        try {
            PlanetData data = ReadPlanetJson(text);
            success = true;
            return data;
        } catch (const std::exception& e) {
            // The reason, with the member path, for whoever wrote the file.
            engine::Log::Exception(e);
            log.Log("ERROR: json format: " + std::string(name));
            return std::nullopt;
        }
    }
    // Parsing and conversion share one try, so an exception from either gives the same message and
    // no partly filled planet.
    try {
        PlanetData data = ConvertLegacy(ParseLegacy(text));
        converted = true;
        success = true;
        return data;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        log.Log("ERROR: json format or legacy conversion " + std::string(name));
        return std::nullopt;
    }
}

// The base data is required and checked before it is read; the other sections are optional. Each
// flag records whether its section was present, and ConvertLegacy goes by these flags.
PlanetData_Old PlanetDataLoader::ParseLegacy(std::string_view text) {
    const std::vector<std::string_view> parts = SplitSections(text);
    PlanetData_Old old;

    const std::string_view base = SectionContent(parts, "BASE_DATA");
    RequireBaseRecord(base);
    ReadSection(base, "BASE_DATA", old.basics);

    old.hasAtmosphere = HasSection(parts, "ATMOSPHERE_DATA");
    if (old.hasAtmosphere)
        ReadSection(SectionContent(parts, "ATMOSPHERE_DATA"), "ATMOSPHERE_DATA", old.atmosphere);
    old.hasPostProcessing = HasSection(parts, "POST_PROCESSING");
    if (old.hasPostProcessing)
        ReadSection(SectionContent(parts, "POST_PROCESSING"), "POST_PROCESSING", old.postProcessing);
    old.hasTerrain = HasSection(parts, "TERRAIN_DATA");
    if (old.hasTerrain) ReadSection(SectionContent(parts, "TERRAIN_DATA"), "TERRAIN_DATA", old.terrain);
    old.hasOrbitData = HasSection(parts, "ORBIT_DATA");
    if (old.hasOrbitData) ReadSection(SectionContent(parts, "ORBIT_DATA"), "ORBIT_DATA", old.orbit);
    return old;
}

// Replaces the repeat count around the body by the width of one repeat, circumference / count:
// radius 1000 and count 40 give about 157.08. Lines without a usable count are copied unchanged,
// so the result keeps the number and order of the lines.
std::vector<std::string> PlanetDataLoader::ConvertLegacyTerrainFormula(
    const PlanetData_Old& old, const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const std::string& line : lines) {
        const auto count = FindRepeatCount(line);
        if (!count) {
            result.push_back(line);
            continue;
        }
        const auto [start, length] = *count;
        const std::string_view text = std::string_view(line).substr(start, length);
        const std::optional<float> value = ParseCount(text);
        if (!value) {
            engine::Log::Info("Could not parse float! " + std::string(text));
            result.push_back(line);
            continue;
        }
        // A count of 0 would make the width infinite.
        const double width = old.basics.radius * kTwoPi / std::max(*value, 0.01f);
        // Replaces exactly the count text, including any leading spaces, so the other arguments
        // keep their text.
        result.push_back(line.substr(0, start) + NumberText::Shortest(width) + line.substr(start + length));
    }
    return result;
}

PlanetData PlanetDataLoader::ConvertLegacy(const PlanetData_Old& old) {
    // Each optional module is filled together with its flag, since users of the data test the
    // flag. Version, logs and landmarks keep their defaults.
    PlanetData data;
    const double radius = old.basics.radius;

    data.basics.radius = radius;
    data.basics.gravity = old.basics.gravity;
    data.basics.timewarpHeight = old.basics.timewarpHeight;
    data.basics.mapColor = {old.basics.mapColor.r, old.basics.mapColor.g, old.basics.mapColor.b, 1.0f};

    // Both atmosphere modules come with the section; an air of 1 m or less is drawn but has no physics.
    if (old.hasAtmosphere) {
        const PlanetData_Old::Atmosphere& air = old.atmosphere;
        Atmosphere_Physics physics;
        physics.height = air.PHYSICS.height;
        physics.density = air.PHYSICS.density;
        physics.curve = air.PHYSICS.curve;
        data.atmospherePhysics = physics;
        data.hasAtmospherePhysics = air.PHYSICS.height > 1.0;

        Atmosphere_Visuals visuals;
        Atmosphere_Visuals::Gradient gradient;
        gradient.height = air.GRADIENT.gradientHeight;
        gradient.texture = air.GRADIENT.gradientTexture;
        gradient.positionZ = air.GRADIENT.positionZ;
        visuals.GRADIENT = gradient;

        Atmosphere_Visuals::Clouds clouds;
        clouds.texture = air.CLOUDS.cloudTexture;
        clouds.alpha = air.CLOUDS.alpha;
        clouds.velocity = air.CLOUDS.cloudVelocity;
        clouds.height = static_cast<float>(air.CLOUDS.height);
        clouds.startHeight = static_cast<float>(air.CLOUDS.startHeight);
        // The circumference at the clouds' start height, divided by the repeats and then scaled:
        // radius 1000, start height 24 and 4 repeats give about 1608.5, and after the factor about
        // 6.28.
        clouds.width =
            static_cast<float>((radius + air.CLOUDS.startHeight) * kTwoPi) / air.CLOUDS.repeatX * 0.00390625f;
        visuals.CLOUDS = clouds;

        // The fog and its key list can each be absent; then the new module's fog keeps its
        // default.
        if (air.FOG && air.FOG->keys) {
            ColorGradient fog;
            for (const PlanetData_Old::Atmosphere::FogKey& key : *air.FOG->keys)
                fog.keys.push_back({engine::Color(key.r, key.g, key.b, key.a), key.distance});
            visuals.FOG = std::move(fog);
        }
        data.atmosphereVisuals = std::move(visuals);
        data.hasAtmosphereVisuals = true;
    }

    if (old.hasPostProcessing) {
        PostProcessingModule postProcessing;
        for (const PlanetData_Old::PostProcessingKey& oldKey : old.postProcessing.keys) {
            PostProcessingModule::Key key;
            key.height = oldKey.height;
            key.shadowIntensity = oldKey.shadowIntensity;
            // A fixed value for each converted key; the other settings are copied from the old
            // one.
            key.starIntensity = 1.0f;
            key.hueShift = oldKey.hueShift;
            key.saturation = oldKey.saturation;
            key.contrast = oldKey.contrast;
            key.red = oldKey.red;
            key.green = oldKey.green;
            key.blue = oldKey.blue;
            postProcessing.keys.push_back(key);
        }
        data.postProcessing = std::move(postProcessing);
        data.hasPostProcessing = true;
    }

    if (old.hasTerrain) {
        const PlanetData_Old::Terrain& oldTerrain = old.terrain;
        // The mesh needs a vertex spacing; an old terrain without detail levels has none to give.
        if (oldTerrain.DETAIL_LEVELS.empty()) throw std::runtime_error("TERRAIN_DATA has no DETAIL_LEVELS");

        TerrainModule terrain;
        const PlanetData_Old::TextureData& oldTextures = oldTerrain.TERRAIN_TEXTURE_DATA;
        TerrainTexture textures;
        textures.planetTexture = oldTextures.planetTexture;
        textures.planetTextureCutout = oldTextures.planetTextureCutout;
        textures.surfaceTexture_A = oldTextures.surfaceTextureA;
        textures.surfaceTexture_B = oldTextures.surfaceTextureB;
        textures.terrainTexture_C = oldTextures.terrainTexture;
        textures.surfaceTextureSize_A = oldTextures.surfaceTextureSizeA;
        textures.surfaceTextureSize_B = oldTextures.surfaceTextureSizeB;
        textures.terrainTextureSize_C = oldTextures.terrainTextureSize;
        textures.surfaceLayerSize = oldTextures.surfaceLayerSize;
        textures.minFade = oldTextures.minFade;
        textures.maxFade = oldTextures.maxFade;
        textures.shadowIntensity = oldTextures.shadowIntensity;
        textures.shadowHeight = oldTextures.shadowHeight;
        terrain.TERRAIN_TEXTURE_DATA = textures;

        terrain.terrainFormulaDifficulties.Set(DifficultyLevel::Normal,
                                               ConvertLegacyTerrainFormula(old, oldTerrain.terrainFromula));
        terrain.textureFormula = ConvertLegacyTerrainFormula(old, oldTerrain.textureFormula);
        // The last detail level gives the spacing for the whole terrain; the check above
        // guarantees that there is one.
        terrain.verticeSize = oldTerrain.DETAIL_LEVELS.back().verticeSize;
        terrain.collider = true;
        data.terrain = std::move(terrain);
        data.hasTerrain = true;
    }

    if (old.hasOrbitData) {
        OrbitModule orbit;
        orbit.parent = old.orbit.parent;
        // The old height is taken over unchanged as the semi-major axis; no radius is added.
        orbit.semiMajorAxis = old.orbit.orbitHeight;
        orbit.eccentricity = old.orbit.eccentricity;
        orbit.argumentOfPeriapsis = old.orbit.argumentOfPeriapsis;
        orbit.multiplierSOI = old.orbit.multiplierSOI;
        orbit.direction = 1;
        data.orbit = std::move(orbit);
        data.hasOrbit = true;
    }
    return data;
}

}  // namespace Tavo
