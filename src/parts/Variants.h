#pragma once
#include "src/parts/PickTag.h"
#include "src/parts/Variant.h"

#include <vector>

namespace Tavo {

// A group of variants of one part template, with the picker tags all of them share.
class Variants {
public:
    std::vector<Variant> variants;
    std::vector<PickTag> tags;
};

}  // namespace Tavo
