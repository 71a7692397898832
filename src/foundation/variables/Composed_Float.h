#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/CompiledExpression.h"

#include <optional>
#include <string>

namespace Tavo::Variables {

// A number written in a part template as an expression over the part's number variables. Compiled once,
// at first use; recomputed whenever one of the variables it reads changes.
class Composed_Float : public Composed<float> {
public:
    // The expression; kept in templates, which set it directly.
    std::string input;

    Composed_Float() = default;
    // Any text holding a capital "E" becomes "0": exponent forms such as 1E-05 are not expressions.
    explicit Composed_Float(std::string text);
    Composed_Float(const Composed_Float& other) : Composed(other), input(other.input) {}

protected:
    float ComputeValue(bool subscribe) override;
    bool IsEqual(float a, float b) const override { return a == b; }

private:
    std::optional<CompiledExpression> compiled;
};

}  // namespace Tavo::Variables
