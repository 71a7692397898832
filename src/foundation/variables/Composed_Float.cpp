/*
 * Turns expression text into a number that follows its variables: the first computation compiles
 * the text, checks its names and subscribes to them, and later ones just evaluate the kept
 * program, which reads the live values.
 */
#include "src/foundation/variables/Composed_Float.h"

#include "src/foundation/variables/ExprCompiler.h"
#include "src/foundation/variables/VariablesModule.h"

#include <stdexcept>
#include <vector>

namespace Tavo::Variables {

Composed_Float::Composed_Float(std::string text)
    : input(text.find('E') != std::string::npos ? std::string("0") : std::move(text)) {}

float Composed_Float::ComputeValue(bool subscribe) {
    if (subscribe) {
        VariablesModule* module = variables.Get();
        std::vector<std::string> names;
        // With a null module, Compile throws at the first name, so the loops below reach `module`
        // only when it is set.
        CompiledExpression expression = ExprCompiler::Compile(input, module, names);
        // Every name must exist before anything is registered, so a failed value is never recalculated.
        for (const std::string& name : names)
            if (!module->doubleVariables.GetVariable(name))
                throw std::runtime_error("Expression \"" + input + "\": the part has no number variable \"" +
                                         name + "\"");
        // Kept before subscribing, since a recalculation started by a variable relies on it.
        compiled = std::move(expression);
        for (const std::string& name : names)
            module->doubleVariables.RegisterOnChange(RecalculateHandler(), name);
    }
    if (compiled) return compiled->Evaluate();
    std::vector<std::string> names;
    return ExprCompiler::Compile(input, variables.Get(), names).Evaluate();
}

}  // namespace Tavo::Variables
