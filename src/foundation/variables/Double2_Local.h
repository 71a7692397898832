#pragma once
#include "src/foundation/variables/Obs.h"
#include "src/foundation/util/Double2.h"

namespace Tavo::Variables {

// An observable world vector; a change unless both components are equal by ==.
class Double2_Local : public Obs<Double2> {
public:
    Double2_Local() = default;
    explicit Double2_Local(Double2 initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
