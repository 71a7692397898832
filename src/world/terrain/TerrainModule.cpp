#include "src/world/terrain/TerrainModule.h"

#include "src/world/terrain/FormulaProgram.h"

#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/Log.h"

#include <exception>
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
    static const std::vector<std::string> kNoLines;
    const std::vector<std::string>* terrainLines = GetTerrainLines(level);
    terrainSampler =
        TryCompile(terrainLines ? terrainLines : &kNoLines, "terrain", codeName, log, heightMaps);
    textureSampler =
        TryCompile(textureFormula ? &*textureFormula : nullptr, "texture", codeName, log, heightMaps);
}

}  // namespace Tavo
