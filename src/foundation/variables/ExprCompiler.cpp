#include "src/foundation/variables/ExprCompiler.h"

#include "src/foundation/variables/VariablesModule.h"

#include "engine/core/Utf8.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Tavo::Variables {
namespace {

using Op = CompiledExpression::Op;
using OpKind = CompiledExpression::OpKind;

// Operator codes in a level's element list; operands are indices >= 0.
constexpr int kPlus = -1;
constexpr int kMinus = -2;
constexpr int kTimes = -3;
constexpr int kDivide = -4;

// One UTF-8 character. A broken or overlong sequence is one byte long and no letter or digit, so it is
// skipped like any other character outside the language.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

Utf8Char DecodeChar(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    char32_t code = 0;
    const bool valid = engine::Utf8::TryDecode(text, end, code);
    return {valid ? code : 0, end - pos, valid};
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsBlank(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeChar(text, pos);
        if (!c.valid || !IsWhiteSpace(c.code)) return false;
        pos += c.length;
    }
    return true;
}

// Runs of name characters (letters of any script, "_") and of number characters (any number character,
// "."). Characters beyond ASCII are classified by their Unicode category. Only the basic multilingual
// plane counts: the language was defined over 16-bit characters, where a character beyond it is no letter.
class CharRuns {
public:
    CharRuns() : match_(pcre2_match_data_create(1, nullptr)) {
        if (!match_) throw std::bad_alloc();
    }
    ~CharRuns() { pcre2_match_data_free(match_); }
    CharRuns(const CharRuns&) = delete;
    CharRuns& operator=(const CharRuns&) = delete;

    std::size_t Name(std::string_view text, std::size_t pos) { return Run(text, pos, &CharRuns::IsNameChar); }
    std::size_t Number(std::string_view text, std::size_t pos) {
        return Run(text, pos, &CharRuns::IsNumberChar);
    }

private:
    bool IsNameChar(const Utf8Char& c) {
        if (c.code < 0x80)
            return (c.code >= 'a' && c.code <= 'z') || (c.code >= 'A' && c.code <= 'Z') || c.code == '_';
        return Matches(LetterPattern(), c);
    }
    bool IsNumberChar(const Utf8Char& c) {
        if (c.code < 0x80) return (c.code >= '0' && c.code <= '9') || c.code == '.';
        return Matches(NumberPattern(), c);
    }

    std::size_t Run(std::string_view text, std::size_t pos, bool (CharRuns::*belongs)(const Utf8Char&)) {
        std::size_t end = pos;
        while (end < text.size()) {
            const Utf8Char c = DecodeChar(text, end);
            if (!c.valid || c.code > 0xFFFF || !(this->*belongs)(c)) break;
            end += c.length;
        }
        return end - pos;
    }

    static const pcre2_code* Compile(const char* pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                         PCRE2_UTF | PCRE2_UCP | PCRE2_ANCHORED, &error, &offset, nullptr);
        if (!code) throw std::logic_error("ExprCompiler: character pattern does not compile");
        return code;
    }
    // Made once and kept for the run; compiled patterns are safe to share between threads.
    static const pcre2_code* LetterPattern() {
        static const pcre2_code* const code = Compile("\\p{L}$");
        return code;
    }
    static const pcre2_code* NumberPattern() {
        static const pcre2_code* const code = Compile("\\p{N}$");
        return code;
    }

    // One character, matched on its own (valid UTF-8 by construction, so no check is needed).
    bool Matches(const pcre2_code* code, const Utf8Char& c) {
        char bytes[4];
        std::size_t length = 0;
        if (c.code < 0x800) {
            bytes[length++] = static_cast<char>(0xC0 | (c.code >> 6));
        } else {
            bytes[length++] = static_cast<char>(0xE0 | (c.code >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((c.code >> 6) & 0x3F));
        }
        bytes[length++] = static_cast<char>(0x80 | (c.code & 0x3F));
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(bytes), length, 0, PCRE2_NO_UTF_CHECK, match_,
                           nullptr) > 0;
    }

    pcre2_match_data* match_;
};

// One node of the tree while compiling; children are indices into the same arena.
struct Node {
    OpKind kind = OpKind::Number;
    float number = 0.0f;
    double factor = 1.0;
    const CompiledExpression::Variable* variable = nullptr;
    int left = -1;
    int right = -1;
};

// The working record of one level of parentheses.
struct CompileState {
    std::vector<int> nodes;     // arena indices of the nodes made at this level, in order of making
    std::vector<int> elements;  // operands (indices into `nodes`) and operator codes, in reading order
};

class Compiler {
public:
    Compiler(std::string text, VariablesModule* module) : text_(std::move(text)), module_(module) {}

    CompiledExpression Run(std::vector<std::string>& usedNames) {
        std::size_t pos = 0;
        const int root = Level(pos, usedNames, 0);
        return Flatten(root);
    }

private:
    [[noreturn]] void Fail() const { throw std::runtime_error("Failed to compile: " + text_); }
    [[noreturn]] void Fail(const char* reason) const {
        throw std::runtime_error("Failed to compile: " + text_ + " (" + reason + ")");
    }

    int Make(Node node) {
        arena_.push_back(node);
        return static_cast<int>(arena_.size()) - 1;
    }

    static void Append(CompileState& state, int arenaIndex) {
        state.nodes.push_back(arenaIndex);
        state.elements.push_back(static_cast<int>(state.nodes.size()) - 1);
    }

    // A group's names join this level's list only where the list lacks them.
    static void MergeNames(std::vector<std::string>& into, const std::vector<std::string>& group) {
        for (const std::string& name : group)
            if (std::find(into.begin(), into.end(), name) == into.end()) into.push_back(name);
    }

    // Compiles from `pos` to the ")" that closes this level, or to the end of the text. Returns the arena
    // index of the level's root.
    int Level(std::size_t& pos, std::vector<std::string>& names, int depth) {
        if (depth > ExprCompiler::kMaxNesting) Fail("parentheses nested too deeply");
        CompileState state;
        const auto group = [&](bool negate) {
            std::vector<std::string> groupNames;
            int root = Level(pos, groupNames, depth + 1);
            if (negate) {
                Node negated;
                negated.kind = OpKind::Negate;
                negated.left = root;
                root = Make(negated);
            }
            Append(state, root);
            MergeNames(names, groupNames);
        };
        const auto endsWithOperand = [&] { return !state.elements.empty() && state.elements.back() >= 0; };

        while (pos < text_.size()) {
            const char c = text_[pos];
            if (c == '(') {
                ++pos;
                group(false);
                continue;
            }
            if (c == ')') {
                ++pos;
                break;
            }
            // A "-" is a sign only where an operand is expected.
            bool negative = false;
            if (c == '-' && !endsWithOperand()) {
                negative = true;
                ++pos;
                if (pos < text_.size() && text_[pos] == '(') {
                    ++pos;
                    group(true);
                    continue;
                }
            }
            if (pos < text_.size()) {
                if (const std::size_t length = runs_.Name(text_, pos)) {
                    if (!module_) Fail("names need a part's variables");
                    std::string name = text_.substr(pos, length);
                    Node node;
                    node.kind = OpKind::Variable;
                    node.factor = negative ? -1.0 : 1.0;
                    node.variable = module_->doubleVariables.GetVariable(name);
                    Append(state, Make(node));
                    names.push_back(std::move(name));
                    pos += length;
                    continue;
                }
            }
            // A number right after an operand is not read: its characters are skipped one by one.
            const std::size_t numberLength =
                (!endsWithOperand() && pos < text_.size()) ? runs_.Number(text_, pos) : 0;
            if (numberLength == 0) {
                if (pos >= text_.size()) Fail("a sign at the end");
                switch (text_[pos]) {
                    case '+':
                        state.elements.push_back(kPlus);
                        break;
                    case '-':
                        state.elements.push_back(kMinus);
                        break;
                    case '*':
                        state.elements.push_back(kTimes);
                        break;
                    case '/':
                        state.elements.push_back(kDivide);
                        break;
                    default:
                        break;  // outside the language: skipped
                }
                pos += DecodeChar(text_, pos).length;
                continue;
            }
            Node node;
            node.number = ParseNumber(std::string_view(text_).substr(pos, numberLength));
            if (negative) node.number = -node.number;
            Append(state, Make(node));
            pos += numberLength;
        }

        int passes = 0;  // one count for both strengths
        Combine(state, kTimes, kDivide, OpKind::Multiply, OpKind::Divide, passes);
        Combine(state, kPlus, kMinus, OpKind::Add, OpKind::Subtract, passes);
        if (state.elements.size() != 1) Fail();
        return state.nodes.back();
    }

    // Plain decimal with "." only; the run may hold number characters of other scripts, which fail here.
    float ParseNumber(std::string_view run) const {
        int points = 0;
        bool digits = false;
        bool nonZeroBeforePoint = false;
        for (const char c : run) {
            if (c == '.') {
                ++points;
            } else if (c >= '0' && c <= '9') {
                digits = true;
                if (points == 0 && c != '0') nonZeroBeforePoint = true;
            } else {
                Fail("not a decimal number");
            }
        }
        if (points > 1 || !digits) Fail("not a decimal number");
        float value = 0.0f;
        const auto [end, error] =
            std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
        if (error == std::errc::result_out_of_range)
            return nonZeroBeforePoint ? std::numeric_limits<float>::infinity() : 0.0f;
        if (error != std::errc() || end != run.data() + run.size()) Fail("not a decimal number");
        return value;
    }

    // Folds the operators of one strength from left to right, each with the operands beside it: the same
    // as taking the leftmost operator again and again, in one pass.
    void Combine(CompileState& state, int first, int second, OpKind firstKind, OpKind secondKind,
                 int& passes) {
        std::vector<int>& elements = state.elements;
        std::vector<int> folded;
        folded.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const int e = elements[i];
            if (e != first && e != second) {
                folded.push_back(e);
                continue;
            }
            if (passes >= ExprCompiler::kMaxOperators) Fail("too many operators");
            if (folded.empty() || folded.back() < 0 || i + 1 >= elements.size() || elements[i + 1] < 0)
                Fail("an operator lacks an operand");
            Node node;
            node.kind = e == first ? firstKind : secondKind;
            node.left = state.nodes[static_cast<std::size_t>(folded.back())];
            node.right = state.nodes[static_cast<std::size_t>(elements[i + 1])];
            state.nodes.push_back(Make(node));
            // CombineAt: the operator and its two operands become the new node.
            folded.back() = static_cast<int>(state.nodes.size()) - 1;
            ++i;
            ++passes;
        }
        elements = std::move(folded);
    }

    // Post-order without recursion: left subtree, right subtree, then the node.
    CompiledExpression Flatten(int root) const {
        std::vector<Op> ops;
        ops.reserve(arena_.size());
        std::vector<std::pair<int, bool>> pending{{root, false}};
        while (!pending.empty()) {
            auto [index, expanded] = pending.back();
            pending.pop_back();
            const Node& node = arena_[static_cast<std::size_t>(index)];
            const bool leaf = node.kind == OpKind::Number || node.kind == OpKind::Variable;
            if (!leaf && !expanded) {
                pending.emplace_back(index, true);
                if (node.right >= 0) pending.emplace_back(node.right, false);
                pending.emplace_back(node.left, false);
                continue;
            }
            ops.push_back(Op{node.kind, node.number, node.factor, node.variable});
        }
        return CompiledExpression(ops);
    }

    const std::string text_;
    VariablesModule* const module_;
    std::vector<Node> arena_;
    CharRuns runs_;
};

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

CompiledExpression ExprCompiler::Compile(std::string_view text, VariablesModule* module,
                                         std::vector<std::string>& usedNames) {
    usedNames.clear();
    if (IsBlank(text)) {
        Op zero;
        return CompiledExpression({zero});
    }
    std::vector<std::string> names;
    CompiledExpression compiled = Compiler(WithoutSpaces(text), module).Run(names);
    usedNames = std::move(names);
    return compiled;
}

}  // namespace Tavo::Variables
