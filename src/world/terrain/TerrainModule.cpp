/*
 * Compiles a planet's formulas and turns them into chunk outlines. CompileFormulas has to run
 * before GetChunkPoints for the outlines to show relief, since without the programs TerrainFormula
 * returns zeros. The level-of-detail functions set how large, how finely spaced and how far away
 * chunks are, counted from the root for size and from the planet's finest level for the other two.
 */
#include "src/world/terrain/TerrainModule.h"

#include "src/world/terrain/FormulaProgram.h"
#include "src/world/terrain/TerrainFormula.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"

#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <span>
#include <stdexcept>

namespace Tavo {

namespace {

// The loading log names the planet and the formula that failed; the engine log adds the reason with its
// line and column, for whoever writes the formula.
std::shared_ptr<const FormulaProgram> TryCompile(const std::vector<std::string>* lines, std::string_view what,
                                                 std::string_view codeName, MsgLogger& log,
                                                 const HeightMapLookup& heightMaps) {
    const std::string failure = "ERROR: " + std::string(what) + " formula: " + std::string(codeName);
    try {
        // Thrown inside the try so that an absent formula takes the same logging path as a compile
        // error.
        if (!lines) throw std::runtime_error("the planet has no " + std::string(what) + " formula");
        return std::make_shared<const FormulaProgram>(
            FormulaCompiler::Compile(std::span<const std::string>(*lines), log, heightMaps));
    } catch (const std::exception& e) {
        engine::Log::Write(engine::LogType::Exception, failure + ": " + e.what());
    }
    log.Log(failure);
    return nullptr;
}

}  // namespace

const std::vector<std::string>* TerrainModule::GetTerrainLines(DifficultyLevel level) const {
    if (const auto* lines = terrainFormulaDifficulties.Find(level)) return lines;
    if (const auto* lines = terrainFormulaDifficulties.Find(DifficultyLevel::Normal)) return lines;
    return terrainFormula ? &*terrainFormula : nullptr;
}

void TerrainModule::CompileFormulas(std::string_view codeName, MsgLogger& log, DifficultyLevel level,
                                    const HeightMapLookup& heightMaps) {
    // An absent terrain formula is passed on as an empty list, so TryCompile doesn't treat it as a
    // failure by itself; an absent texture formula is passed as null and does fail.
    static const std::vector<std::string> kNoLines;
    const std::vector<std::string>* terrainLines = GetTerrainLines(level);
    terrainSampler =
        TryCompile(terrainLines ? terrainLines : &kNoLines, "terrain", codeName, log, heightMaps);
    textureSampler =
        TryCompile(textureFormula ? &*textureFormula : nullptr, "texture", codeName, log, heightMaps);
}

double TerrainModule::GetChunkAngularSize(int LOD) {
    // Each level halves the chunk: level 0 spans 1/8 of the circumference, level 3 spans 1/64.
    return 1.0 / (8.0 * std::pow(2.0, LOD));
}

double TerrainModule::GetVerticeSize(const Planet& planet, int LOD) {
    const double spacing = planet.data.terrain ? planet.data.terrain->verticeSize : 0.0;
    // The finest level uses verticeSize itself. Spacing grows by 2.2 per coarser level while
    // chunks only double, so coarser chunks need slightly fewer steps: 4 m becomes 8.8 m, then
    // 19.36 m.
    return spacing * std::pow(2.2, planet.GetMaxLOD() - LOD);
}

double TerrainModule::GetLoadDistance(const Planet& planet, int LOD) {
    // 200 m at the finest level, 370 m one level up, 684.5 m two levels up.
    return 200.0 * std::pow(1.85, planet.GetMaxLOD() - LOD);
}

ChunkPoints TerrainModule::GetChunkPoints(double from, double size, int count, bool withOffset, bool closed,
                                          const Planet& planet) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // At least two surface points, or the step below would divide by zero.
    count = std::max(count, 2);
    // Adding 1 brings a start just before angle 0 into range: -0.002 becomes 0.998. This covers
    // starts down to -1.
    const double s = std::fmod(from + 1.0, 1.0);
    const double step = size * kTwoPi / (count - 1);
    const double b = s * kTwoPi;
    const double radius = planet.Radius();

    ChunkPoints out;
    out.offset = withOffset ? WorldView::GetOffset(Double2::CosSin(b, radius), 1000.0) : Double2::zero();

    // One sample more than there are surface points, because the slope of the last point needs the
    // height of its successor.
    std::vector<double> points(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = s + step / kTwoPi * static_cast<double>(i);
    const std::vector<double> heights =
        TerrainFormula::GetTerrainHeights(planet.data, points, b, (s + size) * kTwoPi);
    const std::vector<double> textures = TerrainFormula::GetTextureValues(planet.data, points);

    const auto local = [&](double angle, double r) {
        // The offset is subtracted in double before narrowing to float. At a million metres from
        // the centre neighbouring floats are about 6 cm apart, which would show as jagged ground.
        return (Double2::CosSin(angle, r) - out.offset).ToVector3();
    };
    // One extra point in front, plus one behind when closed: 11 surface points make 12 or 13
    // entries. Each extra vertex gets a zero slope entry so that both lists keep matching indexes.
    const std::size_t n = static_cast<std::size_t>(count) + (closed ? 2 : 1);
    out.vertices.reserve(n);
    out.slopes.reserve(n);
    out.vertices.push_back(closed ? local(b, std::max(1.0, radius + heights[0] - 10000.0))
                                  : (-out.offset).ToVector3());
    out.slopes.emplace_back(0.0f, 0.0f);
    const double slopeScale = step * radius * 8.0;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.vertices.push_back(local(b + step * i, radius + heights[k]));
        // Positive where the ground falls towards the next point. With points 4 m apart, a drop of
        // 2 m gives 2 / (4 * 8) = 0.0625.
        out.slopes.emplace_back(static_cast<float>((heights[k] - heights[k + 1]) / slopeScale),
                                static_cast<float>(textures[k]));
    }
    if (closed) {
        // The same angle as the last surface point, which makes the closing side run straight
        // towards the planet centre.
        const double end = b + step * (count - 1);
        out.vertices.push_back(
            local(end, std::max(1.0, radius + heights[static_cast<std::size_t>(count) - 1] - 10000.0)));
        out.slopes.emplace_back(0.0f, 0.0f);
    }
    return out;
}

}  // namespace Tavo
