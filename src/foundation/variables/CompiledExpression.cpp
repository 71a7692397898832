#include "src/foundation/variables/CompiledExpression.h"

#include <stdexcept>

namespace Tavo::Variables {
namespace {

constexpr std::size_t kInlineSlots = 64;

struct Read {
    const CompiledExpression::Variable* variable;
    float factor;  // kept as the multiplication the language defines
};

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

CompiledExpression::CompiledExpression() : CompiledExpression(std::vector<Op>{}) {}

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
    bool readsUndeclared = false;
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
                if (!op.variable) readsUndeclared = true;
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

    // Emitting. Operands are read in place: a leaf through a double pointer (a live variable or one of the
    // program's constants), a chain's result from its float slot, and a single operation on two leaves
    // fused into the instruction that uses it, so such chains get no instructions of their own.
    auto program = std::make_shared<Program>();
    program->readsUndeclared = readsUndeclared;
    struct Leaf {
        const double* variable = nullptr;
        std::int32_t constant = -1;  // index into the constants, resolved once they stop growing
    };
    const auto constantLeaf = [&](float value) {
        program->constants.push_back(static_cast<double>(value));
        return Leaf{nullptr, static_cast<std::int32_t>(program->constants.size() - 1)};
    };
    const auto nClosed = static_cast<std::uint32_t>(closedFirst.size());
    // A read with a factor other than 1 is its own chain, multiplied as the language defines it.
    std::vector<std::uint32_t> readSlot(reads.size(), UINT32_MAX);
    std::uint32_t slots = nClosed;
    for (std::size_t r = 0; r < reads.size(); ++r)
        if (reads[r].factor != 1.0f) readSlot[r] = slots++;
    const auto isLeaf = [&](const Value& v) {
        return v.kind == Kind::Constant || (v.kind == Kind::Read && readSlot[v.index] == UINT32_MAX);
    };
    const auto leafOf = [&](const Value& v) {
        if (v.kind == Kind::Constant) return constantLeaf(v.constant);
        const Variable* variable = reads[v.index].variable;
        return variable ? Leaf{&variable->Value()} : constantLeaf(0.0f);  // undeclared: never run
    };
    std::vector<bool> fused(nClosed, false);
    for (std::uint32_t c = 0; c < nClosed; ++c) {
        const auto& steps = closedSteps[c];
        fused[c] = steps.size() == 1 && steps[0].first != OpKind::Negate && isLeaf(closedFirst[c]) &&
                   isLeaf(steps[0].second);
    }

    struct Pending {
        std::size_t instruction;
        bool right;
        std::int32_t constant;
    };
    std::vector<Pending> pending;
    const auto emit = [&](int code, std::uint32_t slot, Leaf left, Leaf right) {
        const std::size_t at = program->code.size();
        program->code.push_back(
            {nullptr, left.variable, right.variable, slot, static_cast<std::uint8_t>(code)});
        if (left.constant >= 0) pending.push_back({at, false, left.constant});
        if (right.constant >= 0) pending.push_back({at, true, right.constant});
    };
    // Codes: for each use (Add, Subtract, Multiply, Divide, Start) six operand forms (pointer, slot, and a
    // fused Add, Subtract, Multiply or Divide of two pointers), then Negate, Store and Return.
    constexpr int kForms = 6;
    constexpr int kStart = 4 * kForms;
    constexpr int kNegate = 5 * kForms;
    constexpr int kStore = kNegate + 1;
    constexpr int kReturn = kNegate + 2;
    const auto useOf = [](OpKind kind) {
        return (static_cast<int>(kind) - static_cast<int>(OpKind::Add)) * kForms;
    };
    const auto emitOperand = [&](int use, const Value& v) {
        if (isLeaf(v)) return emit(use, 0, leafOf(v), {});
        if (v.kind == Kind::Read) return emit(use + 1, readSlot[v.index], {}, {});
        const std::uint32_t c = chainOrder[v.index];
        if (!fused[c]) return emit(use + 1, c, {}, {});
        const auto& [kind, right] = closedSteps[c][0];
        emit(use + 2 + useOf(kind) / kForms, 0, leafOf(closedFirst[c]), leafOf(right));
    };

    for (std::size_t r = 0; r < reads.size(); ++r) {
        if (readSlot[r] == UINT32_MAX) continue;
        emit(kStart, 0, leafOf({Kind::Read, 0.0f, static_cast<std::uint32_t>(r)}), {});
        emit(useOf(OpKind::Multiply), 0, constantLeaf(reads[r].factor), {});
        emit(kStore, readSlot[r], {}, {});
    }
    for (std::uint32_t c = 0; c < nClosed; ++c) {
        if (fused[c]) continue;
        emitOperand(kStart, closedFirst[c]);
        for (const auto& [kind, value] : closedSteps[c]) {
            if (kind == OpKind::Negate)
                emit(kNegate, 0, {}, {});
            else
                emitOperand(useOf(kind), value);
        }
        emit(kStore, c, {}, {});
    }
    // The last chain closed is usually the result: it returns its running value instead of storing it.
    Instruction* last = program->code.empty() ? nullptr : &program->code.back();
    if (top.kind == Kind::Chain && !fused[chainOrder[top.index]] && last && last->code == kStore &&
        last->slot == chainOrder[top.index]) {
        last->code = kReturn;
    } else {
        emitOperand(kStart, top);
        emit(kReturn, 0, {}, {});
    }
    for (const Pending& p : pending) {
        const double* at = &program->constants[static_cast<std::size_t>(p.constant)];
        (p.right ? program->code[p.instruction].right : program->code[p.instruction].left) = at;
    }
    const void* const* handlers = nullptr;
    Run(nullptr, nullptr, &handlers);
    if (handlers)
        for (Instruction& instruction : program->code) instruction.handler = handlers[instruction.code];
    program->slots = slots;
    program->inline_ = !program->readsUndeclared && slots <= kInlineSlots;
    program_ = std::move(program);
}

float CompiledExpression::Evaluate() const {
    const Program& program = *program_;
    if (!program.inline_) [[unlikely]]
        return EvaluateLarge();
    float slots[kInlineSlots];
    return Run(program.code.data(), slots);
}

float CompiledExpression::EvaluateLarge() const {
    if (program_->readsUndeclared)
        throw std::runtime_error("Expression reads a variable that the part does not declare");
    std::vector<float> slots(program_->slots);
    return Run(program_->code.data(), slots.data());
}

// The codes in the order the compiler numbers them.
#define KESTREL_EXPRESSION_FORMS(X, use) \
    X(use##Pointer) X(use##Slot) X(use##PairAdd) X(use##PairSubtract) X(use##PairMultiply) X(use##PairDivide)
#define KESTREL_EXPRESSION_CODES(X)       \
    KESTREL_EXPRESSION_FORMS(X, Add)      \
    KESTREL_EXPRESSION_FORMS(X, Subtract) \
    KESTREL_EXPRESSION_FORMS(X, Multiply) \
    KESTREL_EXPRESSION_FORMS(X, Divide) KESTREL_EXPRESSION_FORMS(X, Start) X(Negate) X(Store) X(Return)

// Each use applied to each operand form.
#define KESTREL_EXPRESSION_HANDLERS(use, APPLY)                 \
    CODE(use##Pointer) {                                        \
        value = APPLY(value, Read(ip->left));                   \
        NEXT;                                                   \
    }                                                           \
    CODE(use##Slot) {                                           \
        value = APPLY(value, slots[ip->slot]);                  \
        NEXT;                                                   \
    }                                                           \
    CODE(use##PairAdd) {                                        \
        value = APPLY(value, Read(ip->left) + Read(ip->right)); \
        NEXT;                                                   \
    }                                                           \
    CODE(use##PairSubtract) {                                   \
        value = APPLY(value, Read(ip->left) - Read(ip->right)); \
        NEXT;                                                   \
    }                                                           \
    CODE(use##PairMultiply) {                                   \
        value = APPLY(value, Read(ip->left) * Read(ip->right)); \
        NEXT;                                                   \
    }                                                           \
    CODE(use##PairDivide) {                                     \
        value = APPLY(value, Read(ip->left) / Read(ip->right)); \
        NEXT;                                                   \
    }
#define KESTREL_ADD(a, b) ((a) + (b))
#define KESTREL_SUBTRACT(a, b) ((a) - (b))
#define KESTREL_MULTIPLY(a, b) ((a) * (b))
#define KESTREL_DIVIDE(a, b) ((a) / (b))
#define KESTREL_START(a, b) (static_cast<void>(a), (b))

namespace {
inline float Read(const double* p) {
    return static_cast<float>(*p);
}
}  // namespace

// Threaded dispatch where the compiler has labels as values (one indirect jump per instruction, each
// predicted on its own), a switch elsewhere or with KESTREL_EXPRESSION_SWITCH defined.
#if defined(__GNUC__) && !defined(KESTREL_EXPRESSION_SWITCH)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
float CompiledExpression::Run(const Instruction* ip, float* const slots, const void* const** handlers) {
    float value = 0.0f;
#if defined(__GNUC__) && !defined(KESTREL_EXPRESSION_SWITCH)
#define KESTREL_LABEL(name) &&name,
    static const void* const kLabels[] = {KESTREL_EXPRESSION_CODES(KESTREL_LABEL)};
#undef KESTREL_LABEL
    if (handlers) [[unlikely]] {
        *handlers = kLabels;
        return value;
    }
#define CODE(name) \
    name:
#define NEXT goto*(++ip)->handler
    goto * ip->handler;
#else
    if (handlers) return value;
#define KESTREL_ENUM(name) name,
    enum : std::uint8_t { KESTREL_EXPRESSION_CODES(KESTREL_ENUM) };
#undef KESTREL_ENUM
#define CODE(name) case name:
#define NEXT continue
    for (;; ++ip) switch (ip->code) {
#endif
    KESTREL_EXPRESSION_HANDLERS(Add, KESTREL_ADD)
    KESTREL_EXPRESSION_HANDLERS(Subtract, KESTREL_SUBTRACT)
    KESTREL_EXPRESSION_HANDLERS(Multiply, KESTREL_MULTIPLY)
    KESTREL_EXPRESSION_HANDLERS(Divide, KESTREL_DIVIDE)
    KESTREL_EXPRESSION_HANDLERS(Start, KESTREL_START)
    CODE(Negate) {
        value = Apply(OpKind::Negate, value, 0.0f);
        NEXT;
    }
    CODE(Store) {
        slots[ip->slot] = value;
        NEXT;
    }
    CODE(Return) {
        return value;
    }
#if !defined(__GNUC__) || defined(KESTREL_EXPRESSION_SWITCH)
}
#endif
#undef CODE
#undef NEXT
}
#if defined(__GNUC__) && !defined(KESTREL_EXPRESSION_SWITCH)
#pragma GCC diagnostic pop
#endif

}  // namespace Tavo::Variables
