#pragma once
#include "src/foundation/variables/ReferenceVariable.h"

namespace Tavo::Variables {

// A toggle of the part, or a local truth value.
class Bool_Reference : public ReferenceVariable<bool> {
public:
    Bool_Reference() = default;
    explicit Bool_Reference(std::string name) : ReferenceVariable(std::move(name)) {}

    LiveVariable* GetVariableList(const std::string& name) const override {
        return referenceToVariables->boolVariables.GetVariable(name);
    }

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
