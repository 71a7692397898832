/*
 * Checks the compiler and evaluator for arithmetic texts over a part's variables: what the
 * language accepts, which names it reports, how exact the results are and where its limits lie.
 * The usual path is to compile a text against the module, collect the names it uses and evaluate
 * the result, which reads the variables at that moment. A failure surfaces as a runtime_error,
 * from compiling or from evaluating depending on its cause. The large-expression tests build text
 * and expected value side by side, in the same order of operations.
 */
#include "src/foundation/variables/ExprCompiler.h"
#include "src/foundation/variables/VariablesModule.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo::Variables {
namespace {

// The part of every case: a = 3, b = 4, x = 7, width = 2, height = 0.5.
class ExprCompilerTest : public testing::Test {
protected:
    void SetUp() override {
        module = engine::SceneObject::Create("part")->AddComponent<VariablesModule>();
        for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{
                 {"a", 3}, {"b", 4}, {"x", 7}, {"width", 2}, {"height", 0.5}}) {
            module->doubleVariables.SetValue(name, value, {true, false});
        }
    }

    // Compiles anew on each call. The caller's list is replaced only after the evaluation
    // succeeded, so it stays as it was when either step throws.
    float Evaluate(const std::string& text, std::vector<std::string>* names = nullptr) {
        std::vector<std::string> used;
        const float result = ExprCompiler::Compile(text, module, used).Evaluate();
        if (names) *names = used;
        return result;
    }

    engine::HeadlessDriver driver;
    VariablesModule* module = nullptr;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kInfD = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Operators of equal rank group from the left: 10/4/2 is 2.5/2, not 10/2. A minus right after an
// operator is a sign, so 2--3 is 5. Missing closing brackets are supplied at the end, while a
// surplus one ends the reading: 2+3)*4 stops at 5. An unknown character does the same after a
// complete operand, as in 2^3 and 2,5. Blanks vanish first, which joins 2 3 into 23.
TEST_F(ExprCompilerTest, EvaluatesTheLanguage) {
    struct Case {
        const char* text;
        float result;
    };
    const Case cases[] = {
        {"2+3*4", 14},     {"(2+3)*4", 20},   {"10/4/2", 1.25f}, {"2-3-4", -5},
        {"2*(3+4)-1", 13}, {"-a*2", -6},      {"2--3", 5},       {"-2*-3", 6},
        {"(-a)", -3},      {"-(a+b)*2", -14}, {"2*-(a)", -6},    {"width*height/2", 0.5f},
        {"2 3", 23},       {"(2+3", 5},       {"(2+(3*(4", 14},  {"2+3)*4", 5},
        {"((2))", 2},      {"x1", 7},         {"2^3", 2},        {"2,5", 2},
        {".5", 0.5f},      {"5.", 5},         {"1/0", kInf},     {"-1/0", -kInf},
        {"", 0},           {"   ", 0},        {"\t\n", 0},       {"0.1+0.2", 0.1f + 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.text), c.result) << "\"" << c.text << "\"";
    }
    // Kept out of the table because NaN never equals itself.
    EXPECT_TRUE(std::isnan(Evaluate("0/0")));
}

// The message quotes the text without its blanks, so "2 a" is reported as 2a. Characters that
// merely end the reading after an operand are an error when nothing precedes them, as with ")" and
// "^".
TEST_F(ExprCompilerTest, FailsOnTextsThatDoNotCompile) {
    struct Case {
        const char* text;
        const char* exactMessage;  // null: our own message, which still names the text
    };
    const Case cases[] = {
        {"()", "Failed to compile: ()"},
        {"2a", "Failed to compile: 2a"},
        {"1e3", "Failed to compile: 1e3"},
        {"(a)(b)", "Failed to compile: (a)(b)"},
        {"2 a", "Failed to compile: 2a"},
        {")", "Failed to compile: )"},
        {"^", "Failed to compile: ^"},
        {"+3", nullptr},
        {"2*+3", nullptr},
        {"--3", nullptr},
        {"2*", nullptr},
        {"5*-", nullptr},
        {"-", nullptr},
        {"1.5.2", nullptr},
        {".", nullptr},
        {"\xD9\xA3", nullptr},  // ARABIC-INDIC DIGIT THREE: a number character, but not a decimal digit
        {"\xC2\xBD", nullptr},  // VULGAR FRACTION ONE HALF: a number character too
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        try {
            ExprCompiler::Compile(c.text, module, names);
            ADD_FAILURE() << "\"" << c.text << "\" compiled";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // the prefix and leaves the rest of the message open.
            if (c.exactMessage)
                EXPECT_EQ(std::string(e.what()), c.exactMessage);
            else
                EXPECT_EQ(std::string(e.what()).rfind("Failed to compile: ", 0), 0u) << e.what();
        }
    }
}

// Tracing a*(a+b)*b: the outer a is listed, the group adds only b because a is already there, and
// the last b stands outside a group and is listed again. Composed values recalculate once per
// listed occurrence, so the duplicates matter to them.
TEST_F(ExprCompilerTest, ListsUsedNamesOncePerOccurrenceAndGroupNamesOnce) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"width*height/2", {"width", "height"}},
        {"a*a", {"a", "a"}},
        {"a*(a+b)*b", {"a", "b", "b"}},
        {"(b)*(b)", {"b"}},
        {"2", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        Evaluate(c.text, &names);
        EXPECT_EQ(names, c.names) << c.text;
    }
}

TEST_F(ExprCompilerTest, NamesAreLettersOfAnyScriptAndUnderscores) {
    // Declared as 0 so that a lookup of the full text would give 0 instead of the expected 6.
    module->doubleVariables.SetValue("größe_1", 0, {true, false});  // digits end a name
    module->doubleVariables.SetValue("größe_", 6, {true, false});
    module->doubleVariables.SetValue("\xD0\xB2\xD0\xB5\xD1\x81", 8, {true, false});  // "вес"
    EXPECT_EQ(Evaluate("größe_1"), 6);
    EXPECT_EQ(Evaluate("\xD0\xB2\xD0\xB5\xD1\x81/2"), 4);

    std::vector<std::string> names;
    // Only compiled, not evaluated: no variable ab exists, and evaluating would throw.
    ExprCompiler::Compile("a b", module, names);
    EXPECT_EQ(names, std::vector<std::string>{"ab"}) << "spaces go before reading";
}

// Any NaN matches any NaN: the sign and payload of a NaN result are not fixed by the arithmetic (the
// compiler may swap the operands of + and *, and picks which NaN comes through).
bool SameBits(float a, float b) {
    // Comparing bits tells 0 from -0, which == treats as equal.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Every shape of tree, against the same single-precision arithmetic written out: the same operations on
// the same operands give the same bits, whatever order the evaluator runs them in and whatever it folds.
TEST_F(ExprCompilerTest, ShapesGiveTheBitsOfTheArithmeticWrittenOut) {
    struct Values {
        double a, b, x;
    };
    // The rows cover plain numbers, values that round when narrowed, products that overflow, a
    // number below the normal float range, NaN, both zeros and infinity.
    const Values values[] = {
        {3, 4, 7}, {0.1, 1e-30, -2.5}, {1e38, -1e38, 3e-39}, {kNaN, 2, -kNaN}, {0, -0.0, kInfD}};
    struct Case {
        const char* text;
        // A plain function pointer is enough because the lambdas capture nothing.
        float (*want)(float a, float b, float x);
    };
    const Case cases[] = {
        {"a*b + x*a - b/x + a", [](float a, float b, float x) { return a * b + x * a - b / x + a; }},
        {"a*(b+x)/(a-b*x)", [](float a, float b, float x) { return a * (b + x) / (a - b * x); }},
        {"(a+b)*(x+a)-(b/(x-a))", [](float a, float b, float x) { return (a + b) * (x + a) - b / (x - a); }},
        {"-(a)*-(b)", [](float a, float b, float) { return -a * -b; }},
        {"-a*-b", [](float a, float b, float) { return (a * -1.0f) * (b * -1.0f); }},
        {"-(a+b)", [](float a, float b, float) { return -(a + b); }},
        {"-(-(a*b))", [](float a, float b, float) { return -(-(a * b)); }},
        {"2*3+a", [](float a, float, float) { return 6.0f + a; }},
        {"a+2*3", [](float a, float, float) { return a + 6.0f; }},
        {"a*(2/3)", [](float a, float, float) { return a * (2.0f / 3.0f); }},
        {"a*2/3", [](float a, float, float) { return a * 2.0f / 3.0f; }},
        {"(0/0)*a", [](float a, float, float) { return (0.0f / 0.0f) * a; }},
        {"-(1/0)+b", [](float, float b, float) { return -(1.0f / 0.0f) + b; }},
        {"a-(b-(x-(a-b)))", [](float a, float b, float x) { return a - (b - (x - (a - b))); }},
        {"x", [](float, float, float x) { return x; }},
        {"-x", [](float, float, float x) { return x * -1.0f; }},
        {"(((a)))", [](float a, float, float) { return a; }},
        {"0.5", [](float, float, float) { return 0.5f; }},
    };
    for (const Values& v : values) {
        module->doubleVariables.SetValue("a", v.a, {});
        module->doubleVariables.SetValue("b", v.b, {});
        module->doubleVariables.SetValue("x", v.x, {});
        // Narrowed before the arithmetic, as the evaluator does; computing in double and rounding
        // at the end could differ in the last bit.
        const float a = static_cast<float>(v.a), b = static_cast<float>(v.b), x = static_cast<float>(v.x);
        for (const Case& c : cases) {
            const float got = Evaluate(c.text);
            const float want = c.want(a, b, x);
            EXPECT_TRUE(SameBits(got, want)) << "\"" << c.text << "\" a=" << v.a << " b=" << v.b
                                             << " x=" << v.x << ": got " << got << ", want " << want;
        }
    }
}

// Large expressions go past the evaluator's inline room.
TEST_F(ExprCompilerTest, ManyVariablesEvaluate) {
    // The 300 terms bring two names and two operators each: 601 variable reads in total, and 600
    // operators, which stays below the limit of a thousand per level.
    std::string text = "a";
    float want = 3.0f;
    for (int i = 0; i < 300; ++i) {
        text += i % 2 ? "+b*x" : "-a/b";
        // Products and quotients are formed before they join the running total, following the
        // precedence in the text; another grouping could round differently.
        want = i % 2 ? want + 4.0f * 7.0f : want - 3.0f / 4.0f;
    }
    EXPECT_TRUE(SameBits(Evaluate(text), want));
}

// Results kept aside for later operations, more of them than the evaluator keeps inline: groups at one
// level, each finished before the sum goes on, and a right-leaning tree over variables.
TEST_F(ExprCompilerTest, ManyKeptResultsEvaluate) {
    struct Case {
        std::string text;
        float want;
    };
    std::vector<Case> cases(3);
    float groups = 0.0f;
    cases[0].text = "0";
    for (int i = 0; i < 150; ++i) {
        cases[0].text += "+(x-a*b)";
        // Each group is 7 - 12 = -5, so the sum ends at -750.
        groups = groups + (7.0f - 3.0f * 4.0f);
    }
    cases[0].want = groups;
    float chains = 1.0f;
    cases[1].text = "1";
    for (int i = 0; i < 100; ++i) {
        cases[1].text += "*(a-b/x+-a)";
        // The factor is about -0.57, and a hundred of them shrink to around 1e-25, still a normal
        // float, so the comparison is not between two zeros.
        chains = chains * (3.0f - 4.0f / 7.0f + 3.0f * -1.0f);
    }
    cases[1].want = chains;
    std::string rightLeaning;
    // The brackets are never closed; the compiler closes them at the end of the text.
    for (int i = 0; i < 150; ++i) rightLeaning += i % 2 ? "b/(" : "x-(";
    cases[2].text = rightLeaning + "a";
    float inner = 3.0f;
    // Runs backwards because the innermost operation, written last, has to be computed first.
    for (int i = 149; i >= 0; --i) inner = i % 2 ? 4.0f / inner : 7.0f - inner;
    cases[2].want = inner;
    for (const Case& c : cases) EXPECT_TRUE(SameBits(Evaluate(c.text), c.want)) << c.text;
}

// A copy evaluates on its own, after the expression it came from is gone.
TEST_F(ExprCompilerTest, CopiesOutliveTheirOriginal) {
    std::vector<std::string> names;
    // The optional lets the original be destroyed at a chosen point, before the copy is first
    // used.
    std::optional<CompiledExpression> original = ExprCompiler::Compile("2.5*a-(0.25+b)", module, names);
    const CompiledExpression copy = *original;
    original.reset();
    EXPECT_EQ(copy.Evaluate(), 2.5f * 3.0f - (0.25f + 4.0f));
    // The copy holds a way to the variable, not its value: the result goes from 3.25 to 8.25.
    module->doubleVariables.SetValue("b", -1, {});
    EXPECT_EQ(copy.Evaluate(), 2.5f * 3.0f - (0.25f - 1.0f));
}

// The name is reported although it is missing, because the lookup happens only on evaluation.
TEST_F(ExprCompilerTest, UndeclaredNamesCompileButDoNotEvaluate) {
    std::vector<std::string> names;
    const CompiledExpression expression = ExprCompiler::Compile("ghost*2", module, names);
    EXPECT_EQ(names, std::vector<std::string>{"ghost"});
    EXPECT_THROW(expression.Evaluate(), std::runtime_error);
}

// Compiled once and evaluated twice: -3*4 is -12, then -0.5*4 is -2.
TEST_F(ExprCompilerTest, ACompiledTreeFollowsItsVariables) {
    std::vector<std::string> names;
    const CompiledExpression expression = ExprCompiler::Compile("-a*b", module, names);
    EXPECT_EQ(expression.Evaluate(), -12);
    module->doubleVariables.SetValue("a", 0.5, {});
    EXPECT_EQ(expression.Evaluate(), -2);
}

TEST_F(ExprCompilerTest, VariablesAreReadInSinglePrecision) {
    module->doubleVariables.SetValue("a", 0.1, {});
    module->doubleVariables.SetValue("b", 1e40, {});
    EXPECT_EQ(Evaluate("a"), 0.1f);
    // The largest float is about 3.4e38, so 1e40 becomes infinity. The literal with forty zeros
    // below meets the same limit.
    EXPECT_EQ(Evaluate("b"), kInf) << "narrowed to a float before the arithmetic";
    EXPECT_EQ(Evaluate("a*3"), 0.1f * 3.0f);
    // Floats just above 1 are about 1.2e-7 apart, so the extra 1e-8 is rounded away.
    EXPECT_EQ(Evaluate("1.00000001"), 1.0f);
    EXPECT_EQ(Evaluate("1" + std::string(40, '0')), kInf);
}

// Without a module a name already fails in Compile, unlike an undeclared name, which fails in
// Evaluate. Pure numbers need no module.
TEST_F(ExprCompilerTest, NamesNeedAModule) {
    std::vector<std::string> names;
    EXPECT_EQ(ExprCompiler::Compile("2*3", nullptr, names).Evaluate(), 6);
    EXPECT_THROW(ExprCompiler::Compile("2*a", nullptr, names), std::runtime_error);
}

TEST_F(ExprCompilerTest, LimitsOperatorsPerLevelAndNesting) {
    std::string thousand = "1";
    // A thousand operators join 1001 ones, which is exactly the limit; one more must throw.
    for (int i = 0; i < 1000; ++i) thousand += "+1";
    EXPECT_EQ(Evaluate(thousand), 1001);
    EXPECT_THROW(Evaluate(thousand + "+1"), std::runtime_error);
    // The count is per level: a group holds its own thousand.
    EXPECT_EQ(Evaluate("(" + thousand + ")*2"), 2002);

    // Opens brackets without closing them, which the language allows, so the depth is the only
    // thing under test.
    const auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '(') + "2"; };
    EXPECT_EQ(Evaluate(nested(ExprCompiler::kMaxNesting)), 2);
    EXPECT_THROW(Evaluate(nested(ExprCompiler::kMaxNesting + 1)), std::runtime_error);
    EXPECT_THROW(Evaluate(nested(1'000'000)), std::runtime_error) << "fails instead of exhausting the stack";
}

// Deep trees evaluate without recursion: a thousand operators per level, nested many levels deep.
TEST_F(ExprCompilerTest, DeepTreesEvaluate) {
    std::string inner = "1";
    // 999 operators here and the plus appended per level below make exactly the thousand a level
    // may hold.
    for (int i = 0; i < 999; ++i) inner += "+1";
    std::string text;
    for (int level = 0; level < 200; ++level) text += "(" + inner + "+";
    text += "0";
    // 200 levels of 1000 ones each. Floats hold whole numbers exactly up to 2^24, so no rounding
    // blurs the sum.
    EXPECT_EQ(Evaluate(text), 200000.0f);

    std::string rightLeaning;
    for (int i = 0; i < 200; ++i) rightLeaning += "1-(";
    rightLeaning += "1";
    // Each level turns the inner result from 1 to 0 or back, and 200 is even, so it ends at 1.
    EXPECT_EQ(Evaluate(rightLeaning), 1.0f);
}

}  // namespace
}  // namespace Tavo::Variables
