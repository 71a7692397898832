#pragma once
#include "src/foundation/variables/Obs.h"

namespace Tavo::Variables {

// An observable 64-bit number; exact equality, so NaN always counts as a change and -0 as none.
class Double_Local : public Obs<double> {
public:
    Double_Local() = default;
    explicit Double_Local(double initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
