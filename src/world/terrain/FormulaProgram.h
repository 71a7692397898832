#pragma once
#include "src/world/terrain/HeightMap.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// A compiled terrain or texture formula: commands that each transform the current array of a run, in
// order. Variables are numbered slots; the one named "OUTPUT" is the result. Immutable once built, so
// one program serves any number of runs at once.
class FormulaProgram {
public:
    static constexpr std::string_view kOutput = "OUTPUT";

    enum class Operation { AddHeightMap, ApplyCurve, Add, Multiply, ClampMinMax };

    struct Command {
        Operation operation = Operation::Add;
        // Made the current array before the operation runs (an assignment).
        std::optional<std::size_t> target;
        HeightMap map;                    // AddHeightMap: the map; ApplyCurve: the curve
        std::optional<HeightMap> curve;   // AddHeightMap: applied to the map's samples
        double a = 0.0;                   // AddHeightMap: width (m); Add, Multiply: value; ClampMinMax: min
        double b = 0.0;                   // AddHeightMap: height (m); ClampMinMax: max
        std::optional<std::size_t> mask;  // AddHeightMap: the variable its heights are multiplied by
    };

    // No commands: every run gives zeros.
    FormulaProgram() = default;
    // `variables` names the slots the commands use.
    FormulaProgram(std::vector<Command> commands, std::vector<std::string> variables);

    // "OUTPUT" over the points (fractions of the circumference, m), or zeros when nothing assigns it.
    // Throws std::runtime_error when a mask is read before any command assigned it.
    std::vector<double> Run(std::span<const double> points, double circumference) const;
    // The same into `out`, one value per point; allocates nothing once a thread has run a batch this big.
    void Run(std::span<const double> points, double circumference, std::span<double> out) const;

    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<std::string>& Variables() const { return variables_; }

private:
    std::vector<Command> commands_;
    std::vector<std::string> variables_;
    std::optional<std::size_t> output_;
};

}  // namespace Tavo
