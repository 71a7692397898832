/*
 * An observable bool that supplies plain == as the comparison for its base, with an optional
 * initial value.
 */
#pragma once
#include "src/foundation/variables/Obs.h"

namespace Tavo::Variables {

// An observable truth value.
class Bool_Local : public Obs<bool> {
public:
    Bool_Local() = default;
    explicit Bool_Local(bool initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo::Variables
