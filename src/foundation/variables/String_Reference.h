#pragma once
#include "src/foundation/variables/ReferenceVariable.h"

#include <optional>
#include <string>

namespace Tavo::Variables {

// A text variable of the part, or a local text. Texts compare by their bytes; no text equals only no text.
class String_Reference : public ReferenceVariable<std::optional<std::string>> {
public:
    String_Reference() = default;
    explicit String_Reference(std::string name) : ReferenceVariable(std::move(name)) {}

    LiveVariable* GetVariableList(const std::string& name) const override {
        return referenceToVariables->stringVariables.GetVariable(name);
    }

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
