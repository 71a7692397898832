#pragma once
#include "src/world/terrain/FormulaProgram.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Tavo {

class HeightMap;
class MsgLogger;

// Finds a loaded height map by the name a formula gives; null when there is none. The map only needs to
// live until the compile returns: programs keep their own copies.
using HeightMapLookup = std::function<const HeightMap*(const std::string& name)>;

// Compiles the lines of a terrain or texture formula, one call per line:
//     OUTPUT = AddHeightMap(Hills, 20000, 800)
//     AddHeightMap(Rocks, 300, 20, Sharp, Mask)
//     ClampMinMax(0, 3000)
// Lines that are empty or start with "//" are skipped. Errors throw std::runtime_error, most of them
// prefixed "[line:column]: " (1-based, columns in UTF-16 units). A height map that the lookup doesn't
// find is reported to the log and read as a flat zero map; it doesn't fail the compile.
class FormulaCompiler {
public:
    static constexpr std::string_view kMissingHeightMap = "ERROR: Cant find heightmap: ";

    static FormulaProgram Compile(std::span<const std::string> lines, MsgLogger& log,
                                  const HeightMapLookup& heightMaps);
};

}  // namespace Tavo
