#pragma once

namespace Tavo {

class I_TechTreeData;

// Whether a tech-tree item may be bought now.
class TechTreeRules {
public:
    // A root, a child of a complete parent, or an item already bought (it stays so whatever its parent).
    // The item needs an element in the linked tree (TechTree::main); throws std::out_of_range otherwise.
    static bool IsUnlockable(const I_TechTreeData& item);
};

}  // namespace Tavo
