#pragma once
#include <cstdint>
#include <memory>

namespace Tavo {

class PickCategory;

// Lists a variant under a picker category, at `priority` within it.
class PickTag {
public:
    std::shared_ptr<const PickCategory> tag;
    std::int32_t priority = 0;
};

}  // namespace Tavo
