#include "src/career/TechTreeRules.h"

#include "src/career/TechTree.h"

#include <stdexcept>
#include <string>

namespace Tavo {

bool TechTreeRules::IsUnlockable(const I_TechTreeData& item) {
    const TechTree* tree = TechTree::main.Get();
    const std::string key = item.Name_ID();
    if (!tree) throw std::out_of_range("Tech tree: no tree to find '" + key + "' in");
    const auto found = tree->elements_Dictionary.find(key);
    if (found == tree->elements_Dictionary.end())
        throw std::out_of_range("Tech tree: '" + key + "' has no node");
    const TT_Element& element = *found->second;
    if (!element.HasParent()) return true;
    if (element.parent->asset->IsComplete()) return true;
    return item.IsComplete();
}

}  // namespace Tavo
