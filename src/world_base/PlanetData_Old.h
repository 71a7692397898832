/*
 * Holds an older planet file as plain nested structs, with no checking or conversion of its own.
 * Each struct lists its members in a static JsonMembers tuple that pairs the name in the file with
 * the field it fills, and nested structs are reached through the field that holds them. The record
 * sits between two steps of PlanetDataLoader: ParseLegacy returns it and ConvertLegacy takes it.
 * What the file left out survives as a default, an empty optional or a false flag.
 */
#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

// A planet in the sectioned format of earlier custom solar systems, section by section, before it is
// converted. Each section is a JSON object read member by member; missing members keep these defaults.
struct PlanetData_Old {
    // Each channel falls back to mid-grey on its own, so a file that gives only r = 0.9 yields
    // (0.9, 0.5, 0.5).
    struct Rgb {
        float r = 0.5f;
        float g = 0.5f;
        float b = 0.5f;

        // Pairs each JSON name with a pointer to a member, so the list belongs to the type and
        // needs no instance. A member left out of the tuple would keep its default whatever the
        // file says, and the quoted names must go on matching existing files even if a C++ member
        // is renamed.
        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("r", &Rgb::r), JsonField("g", &Rgb::g), JsonField("b", &Rgb::b)};
        }
    };

    // A negative radius or height can't be mistaken for a real value, so -1 shows that the file
    // never gave one. Nothing here rejects it; the number is passed on as it stands.
    struct Base {
        double radius = -1.0;
        double gravity = -1.0;
        double timewarpHeight = -1.0;
        Rgb mapColor;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("radius", &Base::radius), JsonField("gravity", &Base::gravity),
                              JsonField("timewarpHeight", &Base::timewarpHeight),
                              JsonField("mapColor", &Base::mapColor)};
        }
    };

    // PHYSICS, GRADIENT and CLOUDS are plain members, so a file without one of them looks the same
    // as a file that spells out the defaults. FOG alone can be seen to be absent.
    struct Atmosphere {
        struct Physics {
            double height = -1.0;
            double density = -1.0;
            double curve = -1.0;

            static constexpr auto JsonMembers() {
                return std::tuple{JsonField("height", &Physics::height),
                                  JsonField("density", &Physics::density),
                                  JsonField("curve", &Physics::curve)};
            }
        };

        struct Gradient {
            int positionZ = -1;
            double gradientHeight = -1.0;
            // The default is the word "None" and not an empty string, so a test for an unset
            // texture has to compare with that word.
            std::string gradientTexture = "None";

            static constexpr auto JsonMembers() {
                return std::tuple{JsonField("positionZ", &Gradient::positionZ),
                                  JsonField("gradientHeight", &Gradient::gradientHeight),
                                  JsonField("gradientTexture", &Gradient::gradientTexture)};
            }
        };

        struct Clouds {
            std::string cloudTexture = "None";
            // The two cloud heights are whole numbers, unlike the double heights of Physics and
            // Gradient, so arithmetic between them truncates: 3 / 2 gives 1.
            int startHeight = -1;
            int height = -1;
            float repeatX = 0.0f;  // texture repeats round the planet
            float alpha = 0.0f;
            float cloudVelocity = 0.0f;

            static constexpr auto JsonMembers() {
                return std::tuple{JsonField("cloudTexture", &Clouds::cloudTexture),
                                  JsonField("startHeight", &Clouds::startHeight),
                                  JsonField("height", &Clouds::height),
                                  JsonField("repeatX", &Clouds::repeatX),
                                  JsonField("alpha", &Clouds::alpha),
                                  JsonField("cloudVelocity", &Clouds::cloudVelocity)};
            }
        };

        // The defaults lie outside the 0 to 1 range of a colour, so a channel the file left out
        // can still be told from black or fully transparent.
        struct FogKey {
            float r = -1.0f;
            float g = -1.0f;
            float b = -1.0f;
            float a = -1.0f;
            float distance = -1.0f;

            static constexpr auto JsonMembers() {
                return std::tuple{JsonField("r", &FogKey::r), JsonField("g", &FogKey::g),
                                  JsonField("b", &FogKey::b), JsonField("a", &FogKey::a),
                                  JsonField("distance", &FogKey::distance)};
            }
        };

        struct Fog {
            // Three cases stay apart: no FOG section (Atmosphere::FOG is empty), a FOG without
            // keys (this is empty) and a FOG with an empty list. Code that reads the keys has to
            // test both optionals before it touches the vector.
            std::optional<std::vector<FogKey>> keys;

            static constexpr auto JsonMembers() { return std::tuple{JsonField("keys", &Fog::keys)}; }
        };

        Physics PHYSICS;
        Gradient GRADIENT;
        Clouds CLOUDS;
        std::optional<Fog> FOG;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("PHYSICS", &Atmosphere::PHYSICS),
                              JsonField("GRADIENT", &Atmosphere::GRADIENT),
                              JsonField("CLOUDS", &Atmosphere::CLOUDS), JsonField("FOG", &Atmosphere::FOG)};
        }
    };

    // Differs from PostProcessingModule::Key in two ways that matter when keys are carried over:
    // it has no starIntensity, and a key without shadowIntensity gets 1.65 instead of 1.75.
    // Afterwards a missing value looks just like a written 1.65.
    struct PostProcessingKey {
        float height = 0.0f;
        float shadowIntensity = 1.65f;
        float hueShift = 0.0f;
        float saturation = 1.0f;
        float contrast = 1.1f;
        float red = 1.0f;
        float green = 1.0f;
        float blue = 1.0f;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("height", &PostProcessingKey::height),
                              JsonField("shadowIntensity", &PostProcessingKey::shadowIntensity),
                              JsonField("hueShift", &PostProcessingKey::hueShift),
                              JsonField("saturation", &PostProcessingKey::saturation),
                              JsonField("contrast", &PostProcessingKey::contrast),
                              JsonField("red", &PostProcessingKey::red),
                              JsonField("green", &PostProcessingKey::green),
                              JsonField("blue", &PostProcessingKey::blue)};
        }
    };

    struct PostProcessing {
        // A missing list and an empty one look the same here; hasPostProcessing tells only whether
        // the section was there.
        std::vector<PostProcessingKey> keys;

        static constexpr auto JsonMembers() { return std::tuple{JsonField("keys", &PostProcessing::keys)}; }
    };

    struct TextureData {
        std::string planetTexture = "None";
        std::string surfaceTextureA = "None";
        std::string surfaceTextureB = "None";
        std::string terrainTexture = "None";
        float planetTextureCutout = -1.0f;
        float surfaceLayerSize = -1.0f;
        float minFade = -1.0f;
        float maxFade = -1.0f;
        float shadowIntensity = -1.0f;
        float shadowHeight = -1.0f;
        // A size is one JSON member, so leaving it out keeps the pair (-1, -1) as a whole.
        engine::Vector2 surfaceTextureSizeA{-1.0f, -1.0f};
        engine::Vector2 surfaceTextureSizeB{-1.0f, -1.0f};
        engine::Vector2 terrainTextureSize{-1.0f, -1.0f};

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("planetTexture", &TextureData::planetTexture),
                              JsonField("surfaceTextureA", &TextureData::surfaceTextureA),
                              JsonField("surfaceTextureB", &TextureData::surfaceTextureB),
                              JsonField("terrainTexture", &TextureData::terrainTexture),
                              JsonField("planetTextureCutout", &TextureData::planetTextureCutout),
                              JsonField("surfaceLayerSize", &TextureData::surfaceLayerSize),
                              JsonField("minFade", &TextureData::minFade),
                              JsonField("maxFade", &TextureData::maxFade),
                              JsonField("shadowIntensity", &TextureData::shadowIntensity),
                              JsonField("shadowHeight", &TextureData::shadowHeight),
                              JsonField("surfaceTextureSizeA", &TextureData::surfaceTextureSizeA),
                              JsonField("surfaceTextureSizeB", &TextureData::surfaceTextureSizeB),
                              JsonField("terrainTextureSize", &TextureData::terrainTextureSize)};
        }
    };

    // An object with a single member, so a list in the file reads [{"verticeSize": 2.0}] and not
    // [2.0].
    struct DetailLevel {
        float verticeSize = 0.0f;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("verticeSize", &DetailLevel::verticeSize)};
        }
    };

    // The formulas stay raw text, one string for each line, and nothing here parses them. An
    // AddHeightMap line still holds a repeat count until ConvertLegacyTerrainFormula rewrites it.
    struct Terrain {
        TextureData TERRAIN_TEXTURE_DATA;
        std::vector<std::string> terrainFromula;  // spelled so in the old files
        std::vector<std::string> textureFormula;
        std::vector<DetailLevel> DETAIL_LEVELS;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("TERRAIN_TEXTURE_DATA", &Terrain::TERRAIN_TEXTURE_DATA),
                              JsonField("terrainFromula", &Terrain::terrainFromula),
                              JsonField("textureFormula", &Terrain::textureFormula),
                              JsonField("DETAIL_LEVELS", &Terrain::DETAIL_LEVELS)};
        }
    };

    struct Orbit {
        // Empty when the file names no parent, which keeps that case apart from a parent written
        // as an empty text.
        std::optional<std::string> parent;
        double orbitHeight = 0.0;  // the semi-major axis
        // At 0 the orbit is a circle with orbitHeight as its radius. With orbitHeight 1000 and
        // eccentricity 0.2 the distance runs from 800 to 1200.
        double eccentricity = 0.0;
        double argumentOfPeriapsis = 0.0;
        // A factor, so its neutral default is 1 and not the -1 or 0 of other members.
        double multiplierSOI = 1.0;
        int orbitLineResolution = 200;  // not carried over

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("parent", &Orbit::parent),
                              JsonField("orbitHeight", &Orbit::orbitHeight),
                              JsonField("eccentricity", &Orbit::eccentricity),
                              JsonField("argumentOfPeriapsis", &Orbit::argumentOfPeriapsis),
                              JsonField("multiplierSOI", &Orbit::multiplierSOI),
                              JsonField("orbitLineResolution", &Orbit::orbitLineResolution)};
        }
    };

    // The one section without a flag below; in this record its absence shows only in values such
    // as a radius still at -1.
    Base basics;
    Atmosphere atmosphere;
    PostProcessing postProcessing;
    Terrain terrain;
    Orbit orbit;

    // Which optional sections the file had.
    bool hasAtmosphere = false;
    // The sections above hold defaults whether or not the file had them, so code that fills one
    // has to set its flag as well.
    bool hasPostProcessing = false;
    bool hasTerrain = false;
    bool hasOrbitData = false;
};

}  // namespace Tavo
