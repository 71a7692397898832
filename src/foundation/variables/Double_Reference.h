#pragma once
#include "src/foundation/variables/ReferenceVariable.h"

namespace Tavo::Variables {

// A number variable of the part, or a local 64-bit number. Locally NaN is always a change (==); bound,
// the variable's own rule applies.
class Double_Reference : public ReferenceVariable<double> {
public:
    Double_Reference() = default;
    explicit Double_Reference(std::string name) : ReferenceVariable(std::move(name)) {}

    LiveVariable* GetVariableList(const std::string& name) const override {
        return referenceToVariables->doubleVariables.GetVariable(name);
    }

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
