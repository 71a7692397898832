#pragma once
#include "src/world/terrain/FlatZone.h"
#include "src/world/terrain/FormulaCompiler.h"
#include "src/world/terrain/RockData.h"
#include "src/world/terrain/TerrainTexture.h"

#include "src/world_base/DifficultyDictionary.h"
#include "src/world_base/DifficultyLevel.h"

#include "src/foundation/io/JsonField.h"
#include "src/foundation/util/Double2.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Tavo {

class FormulaProgram;
class MsgLogger;
class Planet;

// The outline of one terrain chunk, relative to `offset` (its object's place relative to the planet
// centre), and per outline point its slope and texture value (zero for the extra points of a closed
// outline).
struct ChunkPoints {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> slopes;
    Double2 offset;
};

// "TERRAIN_DATA" of a planet file: the terrain and texture formulas, the terrain material's textures,
// mesh resolution, level areas and rock scattering. Its formulas are compiled once, when the planet is set
// up, for the difficulty of the world being entered.
struct TerrainModule {
    std::optional<TerrainTexture> TERRAIN_TEXTURE_DATA;
    std::optional<std::vector<std::string>> terrainFormula;
    DifficultyDictionary<std::vector<std::string>> terrainFormulaDifficulties;
    std::optional<std::vector<std::string>> textureFormula;
    float verticeSize = 0.0f;  // m between mesh points at the finest level of detail
    bool collider = true;
    std::vector<FlatZone> flatZones;
    std::optional<RockData> rocks;

    // Not saved. Shared by copies of the module; none until compiled, and none after a failed compile.
    std::shared_ptr<const FormulaProgram> terrainSampler;
    std::shared_ptr<const FormulaProgram> textureSampler;

    // The terrain lines for the level (else Normal's, else "terrainFormula", else none) and the texture
    // lines, each compiled on its own. A failure leaves that program absent and logs
    // "ERROR: terrain formula: " or "ERROR: texture formula: " with the code name; a missing texture
    // formula counts as a failure.
    void CompileFormulas(std::string_view codeName, MsgLogger& log, DifficultyLevel level,
                         const HeightMapLookup& heightMaps);

    // The lines CompileFormulas picks for the level; null when there are none.
    const std::vector<std::string>* GetTerrainLines(DifficultyLevel level) const;

    // Level-of-detail sizes of the dynamic terrain; level 0 is a root, one of eight.
    static double GetChunkAngularSize(int LOD);                    // fraction of the circumference
    static double GetVerticeSize(const Planet& planet, int LOD);   // m between points
    static double GetLoadDistance(const Planet& planet, int LOD);  // m

    // The surface from `from` (fraction of the circumference) over `size`, with `count` surface points.
    // Open: the planet centre first (a fan for meshes). Closed: the outline starts and ends 10000 m below
    // the first and last surface points, never nearer the centre than 1 m (for colliders). With offset the
    // points are relative to the start point rounded to whole kilometres, which keeps floats precise.
    static ChunkPoints GetChunkPoints(double from, double size, int count, bool withOffset, bool closed,
                                      const Planet& planet);

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("TERRAIN_TEXTURE_DATA", &TerrainModule::TERRAIN_TEXTURE_DATA),
            JsonField("terrainFormula", &TerrainModule::terrainFormula),
            JsonField("terrainFormulaDifficulties", &TerrainModule::terrainFormulaDifficulties),
            JsonField("textureFormula", &TerrainModule::textureFormula),
            JsonField("verticeSize", &TerrainModule::verticeSize),
            JsonField("collider", &TerrainModule::collider),
            JsonField("flatZones", &TerrainModule::flatZones),
            JsonField("rocks", &TerrainModule::rocks),
        };
    }
};

}  // namespace Tavo
