/*
 * Runs a compiled formula over a batch of points, one command at a time over the whole batch. Each
 * command changes the sampler's current array; one with a target first makes that variable
 * current, and later commands without a target go on with it. When all have run, the OUTPUT
 * variable is copied to the caller, so work on other arrays counts only through masks.
 */
#include "src/world/terrain/FormulaProgram.h"

#include "src/world/terrain/FormulaSampler.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace Tavo {

namespace {

void AddHeightMap(FormulaSampler& sampler, const FormulaProgram::Command& command,
                  const std::vector<double>* mask) {
    std::vector<double>& values = sampler.Current();
    const std::span<const double> points = sampler.Points();
    const double circumference = sampler.Circumference();
    const double width = command.a;
    const double height = command.b;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The point's distance in map widths: with a circumference of 100000 and a width of 20000,
        // point 0.25 gives 1.25, a quarter into the map's second repeat. A sample of 0.5 with
        // height 800 then adds 400.
        float s = command.map.Sample(points[i] * circumference / width);
        if (command.curve) s = command.curve->Sample(s);
        values[i] += mask ? s * height * (*mask)[i] : s * height;
    }
}

void Apply(FormulaSampler& sampler, const FormulaProgram::Command& command,
           const std::vector<std::string>& variables) {
    using Operation = FormulaProgram::Operation;
    // Must come before Current(), or the command would change the array of the command before it.
    // It also creates the target before the mask is looked up, so a variable masked by itself
    // starts as zeros and doesn't throw.
    if (command.target) sampler.MakeCurrent(*command.target);
    std::vector<double>& values = sampler.Current();
    switch (command.operation) {
        case Operation::AddHeightMap: {
            const std::vector<double>* mask = nullptr;
            if (command.mask) {
                mask = sampler.Variable(*command.mask);
                if (!mask)
                    throw std::runtime_error("Mask " + variables[*command.mask] + " was never assigned");
            }
            AddHeightMap(sampler, command, mask);
            break;
        }
        case Operation::ApplyCurve:
            for (double& value : values) value = command.map.SampleClamped(value);
            break;
        case Operation::Add:
            for (double& value : values) value += command.a;
            break;
        case Operation::Multiply:
            for (double& value : values) value *= command.a;
            break;
        case Operation::ClampMinMax:
            // The upper limit is applied last and wins if the two are crossed: min 10 and max 5
            // give 5.
            for (double& value : values) value = std::min(std::max(value, command.a), command.b);
            break;
    }
}

}  // namespace

FormulaProgram::FormulaProgram(std::vector<Command> commands, std::vector<std::string> variables)
    : commands_(std::move(commands)), variables_(std::move(variables)) {
    const auto output = std::find(variables_.begin(), variables_.end(), kOutput);
    if (output != variables_.end()) output_ = static_cast<std::size_t>(output - variables_.begin());
}

std::vector<double> FormulaProgram::Run(std::span<const double> points, double circumference) const {
    std::vector<double> out(points.size());
    Run(points, circumference, out);
    return out;
}

void FormulaProgram::Run(std::span<const double> points, double circumference, std::span<double> out) const {
    assert(out.size() == points.size() && "FormulaProgram::Run: one output per point");
    // Heights are asked for single points many times a frame; the sampler's arrays are kept per thread.
    // A run calls no other program, so one sampler per thread is never in use twice.
    thread_local FormulaSampler sampler({}, 0.0, 0);
    sampler.Reset(points, circumference, variables_.size());
    for (const Command& command : commands_) Apply(sampler, command, variables_);
    // `out` is first written after this point, so a run that throws leaves it as it was.
    const std::vector<double>* values = output_ ? sampler.Variable(*output_) : nullptr;
    if (values)
        std::copy(values->begin(), values->end(), out.begin());
    else
        std::fill(out.begin(), out.end(), 0.0);
}

}  // namespace Tavo
