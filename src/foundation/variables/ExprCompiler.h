#pragma once
#include "src/foundation/variables/CompiledExpression.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo::Variables {

class VariablesModule;

// Compiles the number expressions of part templates and part packs, such as width*height/2 or -size_x.
// The reading is lenient by design: characters outside the language are skipped, a number right after an
// operand is skipped digit by digit, and a missing ")" at the end is allowed.
class ExprCompiler {
public:
    // Groups nested deeper than this fail instead of exhausting the stack.
    static constexpr int kMaxNesting = 256;
    // More operators than this at one level of parentheses fail.
    static constexpr int kMaxOperators = 1000;

    // Binds every name, once, to the number variable of that name in `module` (an undeclared name binds
    // to nothing and fails only when evaluated). `usedNames` receives the names read, in the order in
    // which their recalculation is registered. Throws std::runtime_error when the text does not compile.
    static CompiledExpression Compile(std::string_view text, VariablesModule* module,
                                      std::vector<std::string>& usedNames);
};

}  // namespace Tavo::Variables
