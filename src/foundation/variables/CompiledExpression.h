#pragma once
#include "src/foundation/variables/DoubleVariableList.h"

#include <cstdint>
#include <vector>

namespace Tavo::Variables {

// A compiled number expression: the operand tree laid out in evaluation order (left before right), run on
// a small value stack. It holds the live variables it reads and follows them without being compiled
// again. Flat, so neither evaluating nor freeing a deeply nested tree recurses. All arithmetic is 32-bit.
class CompiledExpression {
public:
    using Variable = DoubleVariableList::Variable;

    enum class OpKind : std::uint8_t {
        Number,    // pushes `number`
        Variable,  // pushes float(variable) * float(factor); an undeclared name has no variable
        Add,
        Subtract,
        Multiply,
        Divide,
        Negate,  // a negated group
    };
    struct Op {
        OpKind kind = OpKind::Number;
        float number = 0.0f;
        double factor = 1.0;
        const Variable* variable = nullptr;
    };

    CompiledExpression() = default;  // evaluates to 0
    CompiledExpression(std::vector<Op> ops, std::size_t stackDepth);

    // Throws std::runtime_error when it reads a name the part does not declare.
    float Evaluate() const;

    const std::vector<Op>& ops() const { return ops_; }

private:
    float Run(float* stack) const;

    std::vector<Op> ops_;
    std::size_t stackDepth_ = 0;
    mutable std::vector<float> deepStack_;  // only for unusually deep nesting; main thread only
};

}  // namespace Tavo::Variables
