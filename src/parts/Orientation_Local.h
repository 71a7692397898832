#pragma once
#include "src/foundation/variables/Obs.h"
#include "src/parts/Orientation.h"

namespace Tavo {

// The observable orientation of a part. Only a change of x, y or z counts: setting an equal value
// announces nothing and re-applies nothing.
class Orientation_Local : public Variables::Obs<Orientation> {
public:
    Orientation_Local() = default;
    explicit Orientation_Local(Orientation initial) : Obs(initial) {}

    // For a value the part's transform already shows: nothing is re-applied.
    void SetValueWithoutNotify(Orientation value) { StoreWithoutNotify(value); }

protected:
    bool IsEqual(Arg a, Arg b) const override { return a == b; }
};

}  // namespace Tavo
