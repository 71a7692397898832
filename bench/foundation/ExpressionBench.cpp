// A compiled part expression against the same arithmetic written in C++, over the same live variables.
#include "src/foundation/variables/ExprCompiler.h"
#include "src/foundation/variables/VariablesModule.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Tavo::Variables::CompiledExpression;
using Tavo::Variables::DoubleVariableList;
using Tavo::Variables::ExprCompiler;
using Tavo::Variables::VariablesModule;

// Ten terms over eighteen part variables.
constexpr const char* kExpression = "a*b + c*d - e/f + g*h + i - j*k + l/m + n*o - p + q*r";
// The position of a name here is the index Direct reads by: "a" is 0, "i" is 8, "r" is 17.
// Reordering the names, or adding one without widening the array in Part, breaks that match.
constexpr const char* kNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                  "j", "k", "l", "m", "n", "o", "p", "q", "r"};

// The driver is declared first, so it exists before the constructor creates the object and module.
struct Part {
    engine::HeadlessDriver driver;
    VariablesModule* module = nullptr;
    std::array<const DoubleVariableList::Variable*, 18> variables{};

    Part() {
        module = engine::SceneObject::Create("part")->AddComponent<VariablesModule>();
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            // Values climb in quarters from a = 1 to r = 5.25, all exact in single precision. The
            // divisors f = 2.25 and m = 4 stay clear of zero.
            module->doubleVariables.SetValue(kNames[i], 1.0 + 0.25 * static_cast<double>(i), {true, false});
            // The pointer is kept while later names are added, and Direct reads through it on
            // every call.
            variables[i] = module->doubleVariables.GetVariable(kNames[i]);
        }
    }
};

// The same reads and single-precision arithmetic, in the same order.
float Direct(const Part& part) {
    const auto at = [&](int i) {
        return static_cast<float>(part.variables[static_cast<std::size_t>(i)]->Value());
    };
    // Grouping follows the text of kExpression term by term, since rounding depends on it and the
    // results are compared bit for bit.
    return at(0) * at(1) + at(2) * at(3) - at(4) / at(5) + at(6) * at(7) + at(8) - at(9) * at(10) +
           at(11) / at(12) + at(13) * at(14) - at(15) + at(16) * at(17);
}

void CompiledExpressionEvaluate(benchmark::State& state) {
    Part part;
    std::vector<std::string> names;
    const CompiledExpression expression = ExprCompiler::Compile(kExpression, part.module, names);
    // Comparing bits is stricter than ==, which would take 0.0 and -0.0 as equal.
    if (std::bit_cast<std::uint32_t>(expression.Evaluate()) != std::bit_cast<std::uint32_t>(Direct(part))) {
        state.SkipWithError("the compiled expression and the C++ arithmetic differ");
        return;
    }
    // ClobberMemory makes the compiler assume the variables changed, so it can't reuse values read
    // in an earlier pass.
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression.Evaluate());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CompiledExpressionEvaluate);

void DirectArithmetic(benchmark::State& state) {
    Part part;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Direct(part));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DirectArithmetic);

void CompileExpression(benchmark::State& state) {
    Part part;
    std::vector<std::string> names;
    for (auto _ : state) benchmark::DoNotOptimize(ExprCompiler::Compile(kExpression, part.module, names));
}
BENCHMARK(CompileExpression);

}  // namespace

BENCHMARK_MAIN();
