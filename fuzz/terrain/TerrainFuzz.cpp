// Terrain formulas, one line per input line: compiled against a few height maps, then run round a planet.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/logging/NoLogger.h"
#include "src/world/terrain/FormulaCompiler.h"
#include "src/world/terrain/HeightMap.h"

#include <exception>
#include <string>
#include <vector>

using namespace Tavo;

// Compiles the whole input as one formula program, its lines split at newlines, with two fixed
// height maps reachable by name. The program then runs over 67 points and must give one height for
// each. An exception from compiling or running ends the input quietly, so only a failed check or a
// crash counts as a finding. The maps and points are built once and shared by later inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static const HeightMap hills = *HeightMap::ParseHeightMap("0 0.5 1 0.25 0 ");
    static const HeightMap curve;  // 0 to 1
    static const std::vector<double> points = [] {
        std::vector<double> made;
        for (int i = 0; i <= 64; ++i) made.push_back(i / 64.0);
        made.push_back(-0.25);
        made.push_back(1.5);
        return made;
    }();
    std::vector<std::string> lines;
    std::string_view rest = text;
    // Blank lines in the middle are kept, but a final newline adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    NoLogger log;
    const HeightMapLookup lookup = [](const std::string& name) -> const HeightMap* {
        if (name == "Hills") return &hills;
        if (name == "Curve") return &curve;
        return nullptr;
    };
    try {
        const FormulaProgram program = FormulaCompiler::Compile(lines, log, lookup);
        const std::vector<double> heights = program.Run(points, 100000.0);
        FuzzCheck(heights.size() == points.size(), "one height per point");
    } catch (const std::exception&) {
        // A formula that does not compile.
    }
    return 0;
}
