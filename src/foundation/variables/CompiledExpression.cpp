#include "src/foundation/variables/CompiledExpression.h"

#include <stdexcept>

namespace Tavo::Variables {
namespace {

constexpr std::size_t kInlineSlots = 64;

// One operation on the running value; Negate ignores the operand. Compiling folds constants with this
// same function, so folded and evaluated results are the same bits.
float Apply(CompiledExpression::OpKind kind, float value, float operand) {
    using Kind = CompiledExpression::OpKind;
    switch (kind) {
        case Kind::Add:
            return value + operand;
        case Kind::Subtract:
            return value - operand;
        case Kind::Multiply:
            return value * operand;
        case Kind::Divide:
            return value / operand;
        default:
            return -value;
    }
}

}  // namespace

CompiledExpression::CompiledExpression() : constants_{0.0f} {}

CompiledExpression::CompiledExpression(const std::vector<Op>& ops) {
    // A value on the compile-time stack: a constant, a variable read, or a chain. The chain on the top
    // stays open while operators keep taking it as their left side; anything else closes it into a slot.
    enum class Kind : std::uint8_t { Constant, Read, Chain };
    struct Value {
        Kind kind;
        float constant = 0.0f;
        std::uint32_t index = 0;  // into reads or chains
    };
    struct OpenChain {
        Value first;
        std::vector<std::pair<OpKind, Value>> steps;
    };
    std::vector<Read> reads;
    std::vector<OpenChain> open;
    std::vector<Value> stack;

    // Slots are numbered once the counts are known: constants, reads, then chains in the order closed.
    std::vector<std::uint32_t> chainOrder;  // chain index -> position among closed chains
    std::vector<std::vector<std::pair<OpKind, Value>>> closedSteps;
    std::vector<Value> closedFirst;
    const auto close = [&](Value v) -> Value {
        if (v.kind != Kind::Chain || chainOrder[v.index] != UINT32_MAX) return v;
        chainOrder[v.index] = static_cast<std::uint32_t>(closedFirst.size());
        OpenChain& c = open[v.index];
        closedFirst.push_back(c.first);
        closedSteps.push_back(std::move(c.steps));
        return v;
    };
    const auto startChain = [&](Value first) {
        open.push_back({first, {}});
        chainOrder.push_back(UINT32_MAX);
        return Value{Kind::Chain, 0.0f, static_cast<std::uint32_t>(open.size() - 1)};
    };
    const auto isOpen = [&](const Value& v) {
        return v.kind == Kind::Chain && chainOrder[v.index] == UINT32_MAX;
    };

    for (const Op& op : ops) {
        switch (op.kind) {
            case OpKind::Number:
                stack.push_back({Kind::Constant, op.number});
                break;
            case OpKind::Variable:
                if (!op.variable) readsUndeclared_ = true;
                reads.push_back({op.variable, static_cast<float>(op.factor)});
                stack.push_back({Kind::Read, 0.0f, static_cast<std::uint32_t>(reads.size() - 1)});
                break;
            case OpKind::Negate: {
                Value v = stack.back();
                if (v.kind == Kind::Constant) {
                    stack.back().constant = Apply(OpKind::Negate, v.constant, 0.0f);
                    break;
                }
                if (!isOpen(v)) v = startChain(v);
                open[v.index].steps.push_back({OpKind::Negate, Value{Kind::Constant}});
                stack.back() = v;
                break;
            }
            default: {
                const Value right = stack.back();
                stack.pop_back();
                Value left = stack.back();
                if (left.kind == Kind::Constant && right.kind == Kind::Constant) {
                    stack.back().constant = Apply(op.kind, left.constant, right.constant);
                    break;
                }
                // The right side is read from a slot, so it must be finished first.
                close(right);
                if (!isOpen(left)) left = startChain(left);
                open[left.index].steps.push_back({op.kind, right});
                stack.back() = left;
                break;
            }
        }
    }
    const Value top = stack.empty() ? Value{Kind::Constant} : close(stack.back());

    // Constant slots: every constant that a chain or the result reads.
    std::vector<float> constants;
    const auto constantSlot = [&](float value) {
        constants.push_back(value);
        return static_cast<std::uint32_t>(constants.size() - 1);
    };
    struct Placed {
        Kind kind;
        std::uint32_t index;
    };
    std::vector<std::vector<std::pair<OpKind, Placed>>> placedSteps(closedSteps.size());
    std::vector<Placed> placedFirst(closedFirst.size());
    const auto place = [&](const Value& v) {
        if (v.kind == Kind::Constant) return Placed{Kind::Constant, constantSlot(v.constant)};
        if (v.kind == Kind::Read) return Placed{Kind::Read, v.index};
        return Placed{Kind::Chain, chainOrder[v.index]};
    };
    for (std::size_t c = 0; c < closedFirst.size(); ++c) {
        placedFirst[c] = place(closedFirst[c]);
        for (const auto& [kind, value] : closedSteps[c])
            placedSteps[c].push_back(
                {kind, kind == OpKind::Negate ? Placed{Kind::Constant, 0} : place(value)});
    }
    const Placed result = place(top);
    if (constants.empty()) constants.push_back(0.0f);  // slot 0 always exists (the operand Negate ignores)

    const auto nc = static_cast<std::uint32_t>(constants.size());
    const auto nr = static_cast<std::uint32_t>(reads.size());
    const auto slotOf = [&](const Placed& p) {
        switch (p.kind) {
            case Kind::Constant:
                return p.index;
            case Kind::Read:
                return nc + p.index;
            default:
                return nc + nr + p.index;
        }
    };
    for (std::size_t c = 0; c < placedFirst.size(); ++c) {
        Chain chain{slotOf(placedFirst[c]), static_cast<std::uint32_t>(steps_.size()), 0,
                    nc + nr + static_cast<std::uint32_t>(c)};
        for (const auto& [kind, placed] : placedSteps[c]) steps_.push_back({kind, slotOf(placed)});
        chain.stepEnd = static_cast<std::uint32_t>(steps_.size());
        chains_.push_back(chain);
    }
    // Pairs read only leaves, so they can all run before the first chain.
    std::vector<Chain> chains;
    for (const Chain& c : chains_) {
        const Step& step = steps_[c.stepBegin];
        const bool pair = c.stepEnd - c.stepBegin == 1 && step.kind != OpKind::Negate && c.first < nc + nr &&
                          step.slot < nc + nr;
        if (pair)
            pairs_[static_cast<std::size_t>(step.kind) - static_cast<std::size_t>(OpKind::Add)].push_back(
                {c.first, step.slot, c.result});
        else
            chains.push_back(c);
    }
    const std::size_t slots = constants.size() + reads.size() + chains_.size();
    chains_ = std::move(chains);
    result_ = slotOf(result);
    constants_ = std::move(constants);
    reads_ = std::move(reads);
    if (slots > kInlineSlots) largeSlots_.resize(slots);
}

float CompiledExpression::Evaluate() const {
    if (readsUndeclared_)
        throw std::runtime_error("Expression reads a variable that the part does not declare");
    if (largeSlots_.empty()) {
        float slots[kInlineSlots];
        return Run(slots);
    }
    return Run(largeSlots_.data());
}

float CompiledExpression::Run(float* slots) const {
    float* slot = slots;
    for (const float c : constants_) *slot++ = c;
    for (const Read& r : reads_) *slot++ = static_cast<float>(r.variable->Value()) * r.factor;
    const auto run = [slots](const std::vector<Pair>& pairs, auto operation) {
        for (const Pair& p : pairs) slots[p.result] = operation(slots[p.left], slots[p.right]);
    };
    run(pairs_[0], [](float a, float b) { return a + b; });
    run(pairs_[1], [](float a, float b) { return a - b; });
    run(pairs_[2], [](float a, float b) { return a * b; });
    run(pairs_[3], [](float a, float b) { return a / b; });
    const Step* steps = steps_.data();
    for (const Chain& c : chains_) {
        float value = slots[c.first];
        for (const Step* s = steps + c.stepBegin; s != steps + c.stepEnd; ++s)
            value = Apply(s->kind, value, slots[s->slot]);
        slots[c.result] = value;
    }
    return slots[result_];
}

}  // namespace Tavo::Variables
