#pragma once
#include <cstdint>
#include <string>

namespace Tavo {

// One item the career tech tree can show and sell: a part variant, a parts pack, an upgrade or a card.
class I_TechTreeData {
public:
    virtual ~I_TechTreeData() = default;

    // Weight of the item in the tree's progress count.
    virtual std::int32_t Value() const = 0;
    virtual bool IsComplete() const = 0;
    // The node is drawn in grey.
    virtual bool GrayOut() const = 0;
    // Key of the tree element that places this item.
    virtual std::string Name_ID() const = 0;
};

}  // namespace Tavo
