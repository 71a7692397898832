#pragma once
#include "src/foundation/variables/DoubleVariableList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavo::Variables {

// A compiled number expression. It holds the live variables it reads and follows them without being
// compiled again. All arithmetic is 32-bit, each operation on the same two values as in the operand tree,
// so any evaluation order gives the same bits. Evaluating neither recurses nor allocates for ordinary
// sizes, and nothing here recurses on a deep tree.
//
// Evaluation form: a threaded program of chains. A chain keeps its running value in a register and applies a
// left-leaning run of operations, such as "a*b + c - d/e", one instruction each; an instruction reads its
// operand directly, which is a variable or constant (through a double pointer), the result of an earlier
// chain (a float slot), or one operation on two such pointers ("c*d"). Subtrees of constants are folded
// when compiling.
class CompiledExpression {
public:
    using Variable = DoubleVariableList::Variable;

    // The compiler's form: the operand tree in evaluation order (left before right, then the operator).
    enum class OpKind : std::uint8_t {
        Number,    // `number`
        Variable,  // float(variable) * float(factor); an undeclared name has no variable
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

    CompiledExpression();  // evaluates to 0
    explicit CompiledExpression(const std::vector<Op>& ops);

    // Throws std::runtime_error when it reads a name the part does not declare.
    float Evaluate() const;

private:
    struct Instruction {
        const void* handler;  // threaded dispatch: where `code` is run
        const double* left;
        const double* right;
        std::uint32_t slot;  // a chain result read or written
        std::uint8_t code;
    };
    struct Program {
        std::vector<double> constants;
        std::vector<Instruction> code;
        std::uint32_t slots = 0;
        bool readsUndeclared = false;
        bool inline_ = true;  // runs without throwing, its slots on the stack
    };

    // With `handlers`, only gives the table that `handler` is taken from.
    static float Run(const Instruction* ip, float* slots, const void* const** handlers = nullptr);
    float EvaluateLarge() const;

    std::shared_ptr<const Program> program_;
};

}  // namespace Tavo::Variables
