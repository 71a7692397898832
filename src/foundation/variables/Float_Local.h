#pragma once
#include "src/foundation/variables/Obs.h"

namespace Tavo::Variables {

// An observable 32-bit number; exact equality, so NaN always counts as a change and -0 as none.
class Float_Local : public Obs<float> {
public:
    Float_Local() = default;
    explicit Float_Local(float initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
