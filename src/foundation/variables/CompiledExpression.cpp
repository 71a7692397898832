#include "src/foundation/variables/CompiledExpression.h"

#include <stdexcept>
#include <utility>

namespace Tavo::Variables {
namespace {

constexpr std::size_t kInlineStack = 32;

}  // namespace

CompiledExpression::CompiledExpression(std::vector<Op> ops, std::size_t stackDepth)
    : ops_(std::move(ops)), stackDepth_(stackDepth) {
    if (stackDepth_ > kInlineStack) deepStack_.resize(stackDepth_);
}

float CompiledExpression::Evaluate() const {
    if (ops_.empty()) return 0.0f;
    if (stackDepth_ <= kInlineStack) {
        float stack[kInlineStack];
        return Run(stack);
    }
    return Run(deepStack_.data());
}

float CompiledExpression::Run(float* stack) const {
    std::size_t top = 0;  // number of values on the stack
    for (const Op& op : ops_) {
        switch (op.kind) {
            case OpKind::Number:
                stack[top++] = op.number;
                break;
            case OpKind::Variable:
                if (!op.variable)
                    throw std::runtime_error("Expression reads a variable that the part does not declare");
                stack[top++] = static_cast<float>(op.variable->Value()) * static_cast<float>(op.factor);
                break;
            case OpKind::Add:
                --top;
                stack[top - 1] = stack[top - 1] + stack[top];
                break;
            case OpKind::Subtract:
                --top;
                stack[top - 1] = stack[top - 1] - stack[top];
                break;
            case OpKind::Multiply:
                --top;
                stack[top - 1] = stack[top - 1] * stack[top];
                break;
            case OpKind::Divide:
                --top;
                stack[top - 1] = stack[top - 1] / stack[top];
                break;
            case OpKind::Negate:
                stack[top - 1] = -stack[top - 1];
                break;
        }
    }
    return stack[0];
}

}  // namespace Tavo::Variables
