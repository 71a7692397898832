#pragma once
#include "src/parts/PickTag.h"
#include "src/parts/VariantVariable.h"

#include <vector>

namespace Tavo {

class Part;

// One size or style of a part template: variable values written into a new part before it initialises.
class Variant {
public:
    std::vector<VariantVariable> changes;
    std::vector<PickTag> tags;  // this variant's own, besides its group's
    double cost = 0.0;          // in the career tech tree; only variants above 0 are offered there

    // Names the part does not declare are left alone.
    void Apply(Part& part) const;
};

}  // namespace Tavo
