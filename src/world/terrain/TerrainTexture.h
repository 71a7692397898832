#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"

#include "engine/math/Vector2.h"

#include <string>
#include <tuple>

namespace Tavo {

// "TERRAIN_TEXTURE_DATA" of a planet's terrain: the textures and sizes of its terrain material. Texture
// names are looked up in the loaded solar system; -1 marks a value the file left out.
struct TerrainTexture {
    std::string planetTexture = "None";
    float planetTextureCutout = -1.0f;
    std::string surfaceTexture_A = "None";
    std::string surfaceTexture_B = "None";
    std::string terrainTexture_C = "None";
    engine::Vector2 surfaceTextureSize_A{-1.0f, -1.0f};  // m per repeat along and across the surface
    engine::Vector2 surfaceTextureSize_B{-1.0f, -1.0f};
    engine::Vector2 terrainTextureSize_C{-1.0f, -1.0f};
    float surfaceLayerSize = -1.0f;
    float minFade = -1.0f;
    float maxFade = -1.0f;
    float shadowIntensity = -1.0f;
    float shadowHeight = -1.0f;

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("planetTexture", &TerrainTexture::planetTexture),
            JsonField("planetTextureCutout", &TerrainTexture::planetTextureCutout),
            JsonField("surfaceTexture_A", &TerrainTexture::surfaceTexture_A),
            JsonField("surfaceTexture_B", &TerrainTexture::surfaceTexture_B),
            JsonField("terrainTexture_C", &TerrainTexture::terrainTexture_C),
            JsonField("surfaceTextureSize_A", &TerrainTexture::surfaceTextureSize_A),
            JsonField("surfaceTextureSize_B", &TerrainTexture::surfaceTextureSize_B),
            JsonField("terrainTextureSize_C", &TerrainTexture::terrainTextureSize_C),
            JsonField("surfaceLayerSize", &TerrainTexture::surfaceLayerSize),
            JsonField("minFade", &TerrainTexture::minFade),
            JsonField("maxFade", &TerrainTexture::maxFade),
            JsonField("shadowIntensity", &TerrainTexture::shadowIntensity),
            JsonField("shadowHeight", &TerrainTexture::shadowHeight),
        };
    }
};

}  // namespace Tavo
