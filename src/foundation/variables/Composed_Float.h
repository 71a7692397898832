#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/CompiledExpression.h"
#include "src/foundation/variables/TemplateVariables.h"

#include "engine/core/templates/FieldKind.h"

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

namespace engine {

// The expression's text, taken as written; its variables are the root's VariablesModule.
template <>
struct FieldKind<Tavo::Variables::Composed_Float> {
    static void Read(const JsonValue& value, Tavo::Variables::Composed_Float& out,
                     FieldReadContext& context) {
        FieldKind<std::string>::Read(value, out.input, context);
        Tavo::Variables::TemplateVariables::DefaultToRoot(out.variables, context);
    }
    static void Copy(const Tavo::Variables::Composed_Float& from, Tavo::Variables::Composed_Float& to,
                     CloneContext& context) {
        to.input = from.input;
        Tavo::Variables::TemplateVariables::Remap(from.variables, to.variables, context);
    }
};

}  // namespace engine
