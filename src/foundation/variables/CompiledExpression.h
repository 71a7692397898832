#pragma once
#include "src/foundation/variables/DoubleVariableList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tavo::Variables {

// A compiled number expression. It holds the live variables it reads and follows them without being
// compiled again. All arithmetic is 32-bit, each operation on the same two values as in the operand tree,
// so any evaluation order gives the same bits. Evaluating neither recurses nor allocates for ordinary
// sizes, and nothing here recurses on a deep tree.
//
// Evaluation form: every value lives in one float array of slots (constants, then the variables read, then
// the results of chains). A chain starts from one slot and applies a run of operations with further slots,
// left to right, keeping the running value in a register: a left-leaning run such as "a*b + c - d" is one
// chain. Chains run in an order where every slot a chain reads is already written. Subtrees of constants
// are folded when compiling, and single operations on two leaves ("a*b") run first, one loop per kind of
// operation, without a dispatch each.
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
    struct Read {
        const Variable* variable;
        float factor;  // +1 or -1, kept as the multiplication the language defines
    };
    struct Step {
        OpKind kind;  // Add, Subtract, Multiply, Divide, or Negate (which ignores `slot`)
        std::uint32_t slot;
    };
    struct Pair {  // a chain of one operation on two leaves
        std::uint32_t left;
        std::uint32_t right;
        std::uint32_t result;
    };
    struct Chain {
        std::uint32_t first;      // slot of the starting value
        std::uint32_t stepBegin;  // into steps_
        std::uint32_t stepEnd;
        std::uint32_t result;  // slot written
    };

    float Run(float* slots) const;

    std::vector<float> constants_;  // slots [0, constants)
    std::vector<Read> reads_;       // the next slots
    std::vector<Step> steps_;
    std::vector<Chain> chains_;               // with pairs_, the remaining slots, one each
    std::array<std::vector<Pair>, 4> pairs_;  // by operation: Add, Subtract, Multiply, Divide
    std::uint32_t result_ = 0;
    bool readsUndeclared_ = false;
    mutable std::vector<float> largeSlots_;  // only for unusually large expressions; main thread only
};

}  // namespace Tavo::Variables
