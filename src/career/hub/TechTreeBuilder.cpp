#include "src/career/hub/TechTreeBuilder.h"

#include "src/career/TechTree.h"
#include "src/career/hub/TechTreeView.h"

#include <set>
#include <stdexcept>

namespace Tavo {
namespace {

// Each element once: a root that an authoring slip put inside a loop of parents ends instead of recursing.
void Count(const TT_Element& element, std::set<const TT_Element*>& seen, std::int32_t& complete,
           std::int32_t& total) {
    if (!seen.insert(&element).second) return;
    const std::int32_t value = element.asset->Value();
    total += value;
    if (element.asset->IsComplete()) complete += value;
    if (element.children)
        for (const TT_Element* child : *element.children) Count(*child, seen, complete, total);
}

}  // namespace

// Declared for the hub; the layout completes it.
void TechTreeBuilder::CreateTrees(const std::vector<TechTreeView*>&) {}

std::pair<std::int32_t, std::int32_t> TechTreeBuilder::GetProgress(const TechTreeView& view) {
    const TechTree* tree = TechTree::main.Get();
    if (!tree) throw std::out_of_range("Tech tree: no tree to count");
    std::int32_t complete = 0;
    std::int32_t total = 0;
    for (const TechTreeView::Root& root : view.roots) {
        std::set<const TT_Element*> seen;
        const auto found = tree->elements_Dictionary.find(root.codeName);
        if (found == tree->elements_Dictionary.end())
            throw std::out_of_range("Tech tree: no root '" + root.codeName + "'");
        Count(*found->second, seen, complete, total);
    }
    return {complete, total};
}

}  // namespace Tavo
