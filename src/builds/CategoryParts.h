#pragma once
#include "src/parts/VariantRef.h"

#include <memory>
#include <vector>

namespace Tavo {

class PickCategory;

// One picker category with its variants in display order; `listed` is false for parts the career has
// not unlocked yet, which stay out of the list.
class CategoryParts {
public:
    struct Entry {
        bool listed = false;
        VariantRef variant;
    };

    std::shared_ptr<const PickCategory> tag;
    std::vector<Entry> parts;

    bool AnyListed() const;
};

}  // namespace Tavo
