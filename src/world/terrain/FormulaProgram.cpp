#include "src/world/terrain/FormulaProgram.h"

#include "src/world/terrain/FormulaSampler.h"

#include <algorithm>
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
        float s = command.map.Sample(points[i] * circumference / width);
        if (command.curve) s = command.curve->Sample(s);
        values[i] += mask ? s * height * (*mask)[i] : s * height;
    }
}

void Apply(FormulaSampler& sampler, const FormulaProgram::Command& command,
           const std::vector<std::string>& variables) {
    using Operation = FormulaProgram::Operation;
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
    FormulaSampler sampler(points, circumference, variables_.size());
    for (const Command& command : commands_) Apply(sampler, command, variables_);
    if (!output_) return std::vector<double>(points.size(), 0.0);
    return sampler.TakeVariable(*output_);
}

}  // namespace Tavo
